// The HUD by touch on a phone page: no control waits in the lower screen where a thumb goes
// down to walk, so a thumb put down where the Fight button used to stand and dragged walks
// the hero and starts no battle; the offers sit above that zone, and the more-games pop-up
// closes from its own close control. (The battle line itself, with the button shown and
// tapped, is played through the simulator: reaching it needs an army.) Screenshots of the
// HUD and of the pop-up go to build-web/screenshot-touch-*.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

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

test('a thumb put down where the Fight button stood walks the hero and starts no battle', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish`);
  await game.frames(page, 5);
  await page.screenshot({ path: join(BUILD, 'screenshot-touch-hud.png') });
  const start = await game.heroPosition(page);
  const from = designToPage(375, 1385);
  const points = [from];
  for (let i = 1; i <= 6; ++i) points.push({ x: from.x + 10 * i, y: from.y - 12 * i });
  await game.touchPath(page, points, 700);
  const end = await game.heroPosition(page);
  const walked = Math.hypot(end[0] - start[0], end[2] - start[2]);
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
