// The batched picture is the picture drawn one object at a time: Game_1 at rest and a 200 v
// 200 battle (the page's ?scene=battle, hit flashes and see-through things included) are
// held still, drawn batched, then one object a draw, and the two screenshots (of the scene
// and its panels; the screen UI animates on real time) agree but for a few pixels. The batched frame takes the tens of draw calls the phone
// affords, the other hundreds. Screenshots go to build-web/screenshot-batched-*.png and
// screenshot-single-*.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD } from '../lib/gamePage.mjs';

let session;

before(async () => {
  session = await game.startBrowser();
});

after(() => session?.close());

/** Pixels of the two PNG screenshots that differ by more than `tolerance` in a channel. */
async function differingPixels(page, a, b, tolerance) {
  return page.evaluate(async ([pngA, pngB, limit]) => {
    const pixels = async (base64) => {
      const img = new Image();
      img.src = `data:image/png;base64,${base64}`;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const g = canvas.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const [x, y] = [await pixels(pngA), await pixels(pngB)];
    let differ = 0;
    for (let i = 0; i < x.length; i += 4) {
      const d = Math.max(Math.abs(x[i] - y[i]), Math.abs(x[i + 1] - y[i + 1]),
        Math.abs(x[i + 2] - y[i + 2]));
      if (d > limit) differ += 1;
    }
    return { differ, total: x.length / 4 };
  }, [a.toString('base64'), b.toString('base64'), tolerance]);
}

const drawCalls = (page) => page.evaluate(() => Module.ccall('sanguo_draw_calls', 'number', [], []));
const setBatching = (page, on) => page.evaluate((v) => Module.ccall('sanguo_set_batching', null, ['number'], [v]), on ? 1 : 0);
const holdStill = (page) => page.evaluate(() => Module.ccall('sanguo_hold_still', null, ['number'], [1]));

/**
 * Holds the game still and compares the batched frame, instanced and (when `merged`) after
 * the held scenery has merged, with the frame drawn one object at a time.
 */
async function compareHeldFrames(page, name, merged) {
  await holdStill(page);
  // The screen UI's animations run on real time; the scene and its panels are compared.
  await page.evaluate(() => Module.ccall('sanguo_show_screen_ui', null, ['number'], [0]));
  await game.frames(page, 3);
  const shots = [['instanced', await page.screenshot()]];
  if (merged) {
    // Past the three seconds of frames that what is held still needs to count as settled
    // scenery.
    await game.frames(page, 200);
    shots.push(['merged', await page.screenshot()]);
  }
  const batchedDraws = await drawCalls(page);
  await setBatching(page, false);
  await game.frames(page, 3);
  const single = await page.screenshot();
  const singleDraws = await drawCalls(page);
  await setBatching(page, true);
  await page.evaluate(() => Module.ccall('sanguo_show_screen_ui', null, ['number'], [1]));
  writeFileSync(join(BUILD, `screenshot-batched-${name}.png`), shots[shots.length - 1][1]);
  writeFileSync(join(BUILD, `screenshot-single-${name}.png`), single);
  for (const [what, shot] of shots) {
    const { differ, total } = await differingPixels(page, shot, single, 40);
    assert.ok(differ / total < 0.003,
      `${name}, ${what}: ${differ} of ${total} pixels differ from the frame drawn one object at a time`);
  }
  return { batchedDraws, singleDraws };
}

test('Game_1 at rest looks the same batched and in a few tens of draws', async () => {
  const { page, problems } = await game.openPhonePage(session.browser);
  await game.enterGame(page, session.server.url);
  // The opening camera swing, then three seconds at rest for the scenery to settle.
  await page.waitForTimeout(2500);
  await game.frames(page, 200);
  const atRest = await drawCalls(page);
  assert.ok(atRest <= 40, `Game_1 at rest takes ${atRest} draw calls`);
  const { singleDraws } = await compareHeldFrames(page, 'game1', true);
  assert.ok(singleDraws > 100, `one object a draw took only ${singleDraws}`);
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
  await page.close();
});

test('a 200 v 200 battle looks the same batched and stays under sixty draws', async () => {
  const { page, problems } = await game.openPhonePage(session.browser);
  await page.goto(`${session.server.url}?scene=battle`);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 60000 });
  await game.frames(page, 5);
  const fighting = await drawCalls(page);
  assert.ok(fighting <= 60, `the battle takes ${fighting} draw calls`);
  const soldiers = await page.evaluate(() => window.sanguoState('士兵').dump.士兵.length);
  assert.ok(soldiers >= 400, `only ${soldiers} soldiers on the field`);
  // Its soldiers are never merged (an Animator poses them), so the instanced frame is the
  // one to compare.
  const { singleDraws } = await compareHeldFrames(page, 'battle', false);
  assert.ok(singleDraws > 1000, `one object a draw took only ${singleDraws}`);
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
  await page.close();
});
