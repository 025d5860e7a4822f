// A won battle shows its banner in the web build on a phone. The page lays a small battle
// over Game_1 (web/lib/battleStage.mjs): the infantry barracks stands built with food for
// three soldiers, the battle line is a few steps from the hero and the first camp holds one
// soldier. A thumb walks the hero onto the line, a tap on the Fight button starts the
// battle, and once the camp falls the banner names the win. Its screenshot goes to build-web/screenshot-banner.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import * as battle from '../lib/battleStage.mjs';
import * as game from '../lib/gamePage.mjs';
import { BUILD } from '../lib/gamePage.mjs';

let session;
let page;
let problems;

before(async () => {
  session = await game.startBrowser();
  ({ page, problems } = await game.openPhonePage(session.browser));
  await battle.layBattle(page);
});

after(() => session?.close());

const state = (...selectors) => game.gameState(page, ...selectors);

const shown = (name) => battle.shown(page, name);

async function banner() {
  const found = (await state('横幅提示')).dump.横幅提示 ?? [];
  return found.length ? found[0].fields.文本 : '';
}

test('a won battle shows its banner', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish`);
  await battle.walkToBattleLine(page);
  await game.tap(page, battle.fightButton());
  assert.equal((await state()).GameGlobal.战斗中, true, 'the tap started no battle');

  assert.ok(await game.until(page, async () => (await banner()) !== '', 40000),
    'no banner came after the battle');
  assert.equal((await state()).GameGlobal.战斗中, false);
  assert.ok(['战斗胜利', 'Victory!'].includes(await banner()), `the banner reads ${await banner()}`);
  assert.ok(await shown('横幅文本'), 'the banner is on the screen');
  await game.frames(page, 10);
  await page.screenshot({ path: join(BUILD, 'screenshot-banner.png') });

  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported problems');
});
