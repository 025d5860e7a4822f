// The tutorial's first steps by touch in the web build on a phone: a thumb dragged on the
// lower screen walks the hero into the tutorial gold (step 0), gathers what it scatters,
// pays it into the main city's spot (step 1), then walks into the tutorial food (step 3).
// Each step is recorded in the game-wide tutorial flags, and the hint moves on with it.
// A screenshot of the hint after the main city goes to build-web/screenshot-tutorial.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD } from '../lib/gamePage.mjs';

let session;
let page;
let problems;

before(async () => {
  session = await game.startBrowser();
  ({ page, problems } = await game.openPhonePage(session.browser));
});

after(() => session?.close());

const state = (...selectors) => game.gameState(page, ...selectors);
// At a walk: the tutorial's spots lie close together.
const steerTo = (goal, done, timeoutMs) => game.steerTo(page, goal, done, timeoutMs, 40);

async function positionOf(path) {
  return (await state(path)).dump[path][0].position;
}

async function hero() {
  const path = (await state('Joystick')).dump.Joystick[0].fields.target;
  const unit = (await state(`${path} 士兵`)).dump[`${path} 士兵`][0];
  return { at: unit.position, gold: unit.fields.金币 };
}

const stepsDone = async () => (await state()).GameGlobal.新手引导步骤列表;
const hint = () => game.uiText(page, '新手引导文本');

const near = (goal, within) => async () => {
  const { at } = await hero();
  return Math.hypot(at[0] - goal[0], at[2] - goal[2]) < within;
};

test('the tutorial gold, the main city and the tutorial food by touch, each step recorded', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish`);
  assert.deepEqual(await stepsDone(), [false, false, false, false, false, false]);
  const firstHint = await hint();
  assert.ok(firstHint, 'the tutorial shows a hint from the start');

  // Step 0: into the tutorial gold.
  const gold = await positionOf('新手金币');
  assert.ok(await steerTo(gold, async () => (await stepsDone())[0]), 'step 0 was not recorded');
  const afterGold = await hint();
  assert.notEqual(afterGold, firstHint, 'the hint moves on to the main city');

  // The gold it scattered lies a few steps around it: a slow walk round its west side picks
  // it up (a pickup comes within three units).
  const price = 20;
  for (const [dx, dz] of [[0, 0], [-0.3, 2], [-2, 2], [-2, -2], [-0.3, -2], [-0.3, 0]]) {
    if ((await hero()).gold >= price) break;
    const corner = [gold[0] + dx, 0, gold[2] + dz];
    await game.steerTo(page, corner,
      async () => (await hero()).gold >= price || (await near(corner, 0.6)()), 8000, 35);
  }
  assert.ok((await hero()).gold >= price, `the hero carries ${(await hero()).gold} of ${price} gold`);

  // Step 1: round by the west into the main city's spot until
  // it is paid. The finished main city's model may stand where the spot was: a walk ends
  // with the payment as well as on arrival, and one that stopped short is walked again.
  const spot = await positionOf('主城/等级0/触发器');
  const west = [spot[0] - 2.5, 0, spot[2]];
  await steerTo(west, near(west, 1.0), 10000);
  let paid = false;
  for (let attempt = 0; attempt < 3 && !paid; ++attempt) {
    await steerTo(spot, async () => (await stepsDone())[1] || (await near(spot, 0.4)()));
    paid = await game.until(page, async () => (await stepsDone())[1], 5000);
  }
  assert.ok(paid, 'step 1 was not recorded');
  await game.frames(page, 10);
  await page.screenshot({ path: join(BUILD, 'screenshot-tutorial.png') });
  assert.notEqual(await hint(), afterGold, 'the hint moves on to the barracks');

  // Step 3: into the tutorial food.
  assert.equal((await stepsDone())[3], false, 'the food was not walked into yet');
  const food = await positionOf('新手食物');
  assert.ok(await steerTo(food, async () => (await stepsDone())[3]), 'step 3 was not recorded');
  assert.deepEqual(await stepsDone(), [true, true, false, true, false, false]);

  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported problems');
});
