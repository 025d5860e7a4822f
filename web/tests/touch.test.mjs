// The HUD by touch on a phone page: no control waits in the lower screen where a thumb goes
// down to walk, so a thumb put down where the Fight button used to stand and dragged walks
// the hero and starts no battle; the offers sit above that zone, and the more-games pop-up
// closes from its own close control. At the battle line of a small battle laid over Game_1
// (web/lib/battleStage.mjs), with the Fight button showing, a thumb put down at the button's
// old place and dragged still walks the hero and starts nothing, and a tap on the button
// starts the battle. Screenshots of the HUD, the pop-up and the battle line go to
// build-web/screenshot-touch-*.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import * as battle from '../lib/battleStage.mjs';
import * as game from '../lib/gamePage.mjs';
import { BUILD, designToPage } from '../lib/gamePage.mjs';

let session;
let page;
let problems;

before(async () => {
  session = await game.startBrowser();
  ({ page, problems } = await game.openPhonePage(session.browser));
});

after(() => session?.close());

const state = (...selectors) => game.gameState(page, ...selectors);

/** The page of a controller of the HUD's screen tree. */
async function hudPage(controller) {
  const hud = (await state()).ui.find((tree) => tree.name === 'UI_Game');
  return hud?.controllers?.[controller];
}

/**
 * A thumb put down where the Fight button stood, dragged by (dx, dy) page pixels a step over
 * six steps and held for holdMs; how far he walked.
 */
async function dragFromTheOldFightButton(on, dx, dy, holdMs) {
  const start = await game.heroPosition(on);
  const from = designToPage(375, 1385);
  const points = [from];
  for (let i = 1; i <= 6; ++i) points.push({ x: from.x + dx * i, y: from.y + dy * i });
  await game.touchPath(on, points, holdMs);
  const end = await game.heroPosition(on);
  return Math.hypot(end[0] - start[0], end[2] - start[2]);
}

test('a thumb put down where the Fight button stood walks the hero and starts no battle', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish`);
  await game.frames(page, 5);
  await page.screenshot({ path: join(BUILD, 'screenshot-touch-hud.png') });
  const walked = await dragFromTheOldFightButton(page, 10, -12, 700);
  assert.ok(walked > 1, `the hero walked ${walked}`);
  assert.equal((await state()).GameGlobal.战斗中, false, 'the thumb started a battle');
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('the more-games pop-up opens from its offer and closes from its close control', async () => {
  await game.tap(page, designToPage(74, 442));  // 更多游戏, top left above the walking zone
  assert.equal(await hudPage('弹窗'), 7, 'the pop-up did not open');
  await game.frames(page, 3);
  await page.screenshot({ path: join(BUILD, 'screenshot-touch-more.png') });
  await game.tap(page, designToPage(580, 355));  // 关闭更多
  assert.equal(await hudPage('弹窗'), 0, 'the close control left the pop-up open');
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('at the battle line a thumb at the old Fight place walks, and a tap on the button fights', async () => {
  const opened = await game.openPhonePage(session.browser);
  const at = opened.page;
  await battle.layBattle(at);
  await game.enterGame(at, `${session.server.url}?ads=finish`);
  await battle.walkToBattleLine(at);
  await game.frames(at, 5);
  await at.screenshot({ path: join(BUILD, 'screenshot-touch-line.png') });

  // A short step along the line to the right, where nothing waits that a walk-on would open.
  const walked = await dragFromTheOldFightButton(at, 8, 0, 0);
  await at.screenshot({ path: join(BUILD, 'screenshot-touch-line-drag.png') });
  assert.ok(walked > 1, `the hero walked ${walked}`);
  assert.equal((await game.gameState(at)).GameGlobal.战斗中, false, 'the thumb started a battle');

  // The drag may have taken him off the line; back on it, the button comes up again.
  await battle.walkToBattleLine(at);
  await game.tap(at, battle.fightButton());
  assert.equal((await game.gameState(at)).GameGlobal.战斗中, true, 'the tap started no battle');
  await game.frames(at, 10);
  await at.screenshot({ path: join(BUILD, 'screenshot-touch-line-fight.png') });
  assert.deepEqual(await game.errorsLogged(at), [], 'the game logged errors');
  assert.deepEqual(opened.problems, [], 'the page reported errors');
});
