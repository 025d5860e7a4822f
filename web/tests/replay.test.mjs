// A player's session in the web build played again by the simulator: the first minutes of
// Game_1 by touch (the tutorial's gold and food, the main city, then a mount video watched
// and a ride through the field), the page's recording exported with window.sanguoReplay()
// and the game's state taken in the same frame, then `build/sanguo sim --replay` on the
// recording, and on its part from the load into Game_1 alone, must end in that state: the
// record, the store, the levels and counts, the goods carried and the hero's position to the
// last bit.
// Build both first: `cmake --build --preset default` and `cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD, designToPage } from '../lib/gamePage.mjs';

const NATIVE = join(BUILD, '..', 'build', 'sanguo');
const HERO = '主角 士兵';
const SELECTORS = [HERO, '建筑', '等级控制'];

let session;
let page;
let problems;

before(async () => {
  assert.ok(existsSync(NATIVE), `no native build at ${NATIVE}: run cmake --build --preset default`);
  session = await game.startBrowser();
  ({ page, problems } = await game.openPhonePage(session.browser));
});

after(() => session?.close());

const state = (...selectors) => game.gameState(page, ...selectors);
const hero = async () => (await state(HERO)).dump[HERO][0];
const stepsDone = async () => (await state()).GameGlobal.新手引导步骤列表;
const positionOf = async (path) => (await state(path)).dump[path][0].position;
const near = (goal, within) => async () => {
  const at = (await hero()).position;
  return Math.hypot(at[0] - goal[0], at[2] - goal[2]) < within;
};

/** The tutorial's first steps as tutorial.test.mjs walks them, by a thumb on the screen. */
async function playTheTutorial() {
  const gold = await positionOf('新手金币');
  assert.ok(await game.steerTo(page, gold, async () => (await stepsDone())[0], 30000, 40));
  for (const [dx, dz] of [[0, 0], [-0.3, 2], [-2, 2], [-2, -2], [-0.3, -2], [-0.3, 0]]) {
    if ((await hero()).fields.金币 >= 20) break;
    const corner = [gold[0] + dx, 0, gold[2] + dz];
    await game.steerTo(page, corner,
      async () => (await hero()).fields.金币 >= 20 || (await near(corner, 0.6)()), 8000, 35);
  }
  const spot = await positionOf('主城/等级0/触发器');
  const west = [spot[0] - 2.5, 0, spot[2]];
  await game.steerTo(page, west, near(west, 1.0), 10000, 40);
  for (let attempt = 0; attempt < 3 && !(await stepsDone())[1]; ++attempt) {
    await game.steerTo(page, spot,
      async () => (await stepsDone())[1] || (await near(spot, 0.4)()), 30000, 40);
    await game.until(page, async () => (await stepsDone())[1], 5000);
  }
  assert.ok((await stepsDone())[1], 'the main city was not paid');
  const food = await positionOf('新手食物');
  assert.ok(await game.steerTo(page, food, async () => (await stepsDone())[3], 30000, 40),
    'the tutorial food was not walked into');
}

/** The mount offer's video, watched to its end, then a ride up the field. */
async function rideTheMount() {
  await game.tap(page, designToPage(671, 595));
  await page.waitForSelector('#sanguo-ad-video', { timeout: 5000 });
  await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 15000 });
  await game.frames(page, 5);
  assert.equal((await hero()).fields.ridingState, true, 'the hero rides');
  const from = (await hero()).position;
  await game.touchPath(page, [{ x: 195, y: 700 }, { x: 215, y: 660 }, { x: 235, y: 630 }], 1500);
  await game.frames(page, 20);
  const to = (await hero()).position;
  assert.ok(Math.hypot(to[0] - from[0], to[2] - from[2]) > 1, 'the ride went nowhere');
}

// Every number in a and b, paired by place, with the largest gap between a pair.
function largestGap(a, b, path = '', out = { gap: 0, where: '' }) {
  if (typeof a === 'number' && typeof b === 'number') {
    const gap = Math.abs(a - b);
    if (gap > out.gap) Object.assign(out, { gap, where: path });
  } else if (a && b && typeof a === 'object') {
    for (const k of Object.keys(a)) largestGap(a[k], b[k], `${path}/${k}`, out);
  }
  return out;
}

test('a session by touch, replayed by the simulator, ends in the state the page had', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish&record=1`);
  assert.ok(await page.isVisible('#record'), '?record=1 shows the download button');
  await playTheTutorial();
  await rideTheMount();

  // One synchronous call between two frames: the recording and the state of the same frame.
  const { recording, lastPart, web } = await page.evaluate((s) => ({
    recording: window.sanguoReplay(),
    lastPart: window.sanguoReplay('last'),
    web: window.sanguoState(...s),
  }), SELECTORS);
  const file = join(BUILD, 'replay-recording.json');
  writeFileSync(file, recording);
  const doc = JSON.parse(recording);
  assert.equal(doc.frames.length, web.frames, 'the recording holds every frame so far');
  assert.equal(doc.truncated, false);
  const minutes = web.time / 60;
  console.log(`recorded ${doc.frames.length} frames, ${web.time.toFixed(1)} s of play: ` +
    `${doc.bytes} bytes in the buffer, ${(doc.bytes / 1024 / minutes).toFixed(1)} KB a minute ` +
    `(goal 64), ${(recording.length / 1024).toFixed(0)} KB as JSON`);

  // Replayed whole, from the title, and from the scene load into Game_1 alone: that part
  // starts from the state the page had at the load (its store, random source, clock...).
  const last = JSON.parse(lastPart);
  assert.deepEqual(doc.checkpoints.map((c) => c.scene), ['Login', 'Game_1']);
  assert.equal(last.first_frame, doc.checkpoints[1].frame);
  assert.equal(last.scene, 'Game_1');
  assert.equal(last.frames.length, web.frames - last.first_frame);
  const lastFile = join(BUILD, 'replay-last-part.json');
  writeFileSync(lastFile, lastPart);
  for (const [what, recorded] of [['the whole recording', file], ['its last part', lastFile]]) {
    const args = ['sim', '--replay', recorded];
    for (const s of SELECTORS) args.push('--dump', s);
    const sim = JSON.parse(execFileSync(NATIVE, args, { maxBuffer: 1 << 28 }).toString());

    assert.equal(sim.frames, web.frames, what);
    assert.equal(sim.scene, web.scene, what);
    assert.equal(sim.time, web.time, `${what}: the same steps add up to the same game time`);
    assert.deepEqual(sim.PlayerData, web.PlayerData, `${what}: the player record`);
    assert.deepEqual(sim.store, web.store, `${what}: the store`);
    assert.deepEqual(sim.GameGlobal, web.GameGlobal, `${what}: the levels, counts and tutorial steps`);
    const carried = (s) => s.dump[HERO][0].fields;
    assert.deepEqual(carried(sim), carried(web), `${what}: the hero's goods and state`);
    const gap = largestGap(web.dump, sim.dump);
    console.log(`${what}: largest difference between the two builds' dumps: ${gap.gap} at ${gap.where}`);
    assert.deepEqual(sim.dump, web.dump, `${what}: every dumped component, positions to the last bit`);
  }

  // The download button of ?record=1, small at the lower left, over the riding hero.
  await page.screenshot({ path: join(BUILD, 'screenshot-replay.png') });
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported problems');
});

test('the first error the game logs keeps the recording up to it, and the replay meets it too', async () => {
  const { page: tab, problems: seen } = await game.openPhonePage(session.browser);
  try {
    await game.enterGame(tab, `${session.server.url}?ads=finish`);
    assert.equal(await tab.evaluate(() => window.sanguoReplayAtError), undefined);
    // The advert host answers once with text that is no list: the game logs it and goes on.
    await tab.evaluate(() => {
      const host = window.sanguoAdsHost;
      const take = host.takeEvents;
      host.takeEvents = () => { host.takeEvents = take; return 'not a list'; };
    });
    await game.frames(tab, 30);
    const kept = JSON.parse(await tab.evaluate(() => window.sanguoReplayAtError));
    const now = JSON.parse(await tab.evaluate(() => window.sanguoReplay()));
    assert.equal(typeof kept.error_frame, 'number');
    assert.equal(kept.frames.length, kept.error_frame + 1, 'kept up to the frame of the error');
    assert.ok(now.frames.length > kept.frames.length, 'the live recording goes on');
    assert.equal(now.error_frame, kept.error_frame);

    const file = join(BUILD, 'replay-at-error.json');
    writeFileSync(file, JSON.stringify(kept));
    const sim = JSON.parse(execFileSync(NATIVE, ['sim', '--replay', file]).toString());
    const errors = sim.log.filter((l) => l.level === 'error').map((l) => l.text);
    assert.deepEqual(errors, ['advert host: its answers are not a JSON list']);
    assert.equal(sim.replay.error_frame, kept.error_frame);
    assert.deepEqual(seen.filter((p) => !p.includes('not a JSON list')), []);
  } finally {
    await tab.context().close();
  }
});
