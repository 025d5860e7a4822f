// The catapult by touch in the web build on a phone: a thumb walks the hero onto the
// catapult's spot, the HUD's offer arms it (every video is watched to the end), the picture
// switches to the aim camera, and a finger dragged over the aim view onto the enemy camp
// and lifted there throws the shot. The follow camera takes over, the shot lands on the
// camp and hurts its soldiers, and the picture comes back to the hero. Screenshots of the
// aim view, the release, the flight's start, middle and end and the landing go to
// build-web/screenshot-catapult-*.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD, PHONE } from '../lib/gamePage.mjs';

let session;
let page;
let problems;

before(async () => {
  session = await game.startBrowser();
  ({ page, problems } = await game.openPhonePage(session.browser));
});

after(() => session?.close());

const frames = (n) => game.frames(page, n);
const state = (...selectors) => game.gameState(page, ...selectors);
const heroPosition = () => game.heroPosition(page);

/** The camera the scene is drawn through: the active one of highest depth. */
async function renderingCamera() {
  const cameras = (await state('Camera')).dump.Camera.filter((c) => c.active && c.enabled);
  cameras.sort((a, b) => b.fields.depth - a.fields.depth);
  return cameras[0];
}

/**
 * Where a point on the ground shows on the page through a camera that looks straight down
 * with the screen's top toward +z, as the shipped aim camera does.
 */
function downwardToPage(camera, point) {
  const { width, height } = PHONE.viewport;
  const depth = camera.position[1] - point[1];
  const tanHalf = Math.tan((camera.fields.fieldOfView * Math.PI) / 360);
  const ndcX = (point[0] - camera.position[0]) / (depth * tanHalf * (width / height));
  const ndcY = (point[2] - camera.position[2]) / (depth * tanHalf);
  return { x: ((ndcX + 1) / 2) * width, y: ((1 - ndcY) / 2) * height };
}

test('the catapult is armed at its spot, aimed by a finger on the camp and lands its shot there', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish`);
  const mainCamera = await renderingCamera();

  const spots = (await state('投石车触发器')).dump.投石车触发器;
  assert.ok(Array.isArray(spots) && spots.length === 1, 'Game_1 has one catapult spot');
  const spot = spots[0].position;
  // On the spot's edge the offer comes up (a video pauses the game; the aim takes the
  // joystick), so the walk ends when he is well in or the picture has changed.
  const reached = await game.steerTo(page, spot, async () => {
    const at = await heroPosition();
    return Math.hypot(at[0] - spot[0], at[2] - spot[2]) < 0.8 ||
      (await renderingCamera()).path !== mainCamera.path;
  }, 30000);
  assert.ok(reached, `the hero did not reach the catapult spot at ${spot}`);

  // The offer asks for a video first; ?ads=finish watches it to the end.
  const deadline = Date.now() + 20000;
  let camera = await renderingCamera();
  while (camera.path === mainCamera.path && Date.now() < deadline) {
    await page.waitForTimeout(200);
    camera = await renderingCamera();
  }
  assert.notEqual(camera.path, mainCamera.path, 'the offer armed nothing');
  assert.equal(camera.path, (await state('GameInit')).dump.GameInit[0].fields.aimCamera,
    'the aim camera draws the scene once armed');
  await frames(5);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-aim.png') });

  // From the lower screen (the joystick's zone when not aiming) up onto the camp's middle.
  // The camp of the small stage on now.
  const campsOn = async () => (await state('统计敌人数量')).dump.统计敌人数量.filter((c) => c.active);
  const [campInfo] = await campsOn();
  assert.ok(campInfo, 'no enemy camp is on');
  const camp = campInfo.position;
  const target = downwardToPage(camera, camp);
  const start = { x: target.x - 60, y: Math.min(PHONE.viewport.height - 60, target.y + 260) };
  const path = [1, 2, 3, 4, 5].map((i) => ({
    x: start.x + ((target.x - start.x) * i) / 5, y: start.y + ((target.y - start.y) * i) / 5 }));
  await game.touchPath(page, [start, ...path]);
  const aim = (await state()).GameGlobal.aimPosition;
  assert.ok(Math.hypot(aim[0] - camp[0], aim[2] - camp[2]) < 3, `aimed at ${aim}, the camp is at ${camp}`);
  const follow = await renderingCamera();
  assert.equal(follow.path, (await state('GameInit')).dump.GameInit[0].fields.followCamera,
    'the follow camera draws the throw');

  // The picture from the release through the flight: the catapult turning, the stone
  // leaving the cup, at its height and coming down on the camp.
  await frames(2);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-release.png') });
  await page.waitForFunction(() => window.sanguoState('投石车炮弹').dump.投石车炮弹.length > 0,
    null, { timeout: 15000 });
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-thrown.png') });
  await page.waitForTimeout(1500);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-flight.png') });
  await page.waitForTimeout(1000);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-falling.png') });
  await page.waitForFunction(() => window.sanguoState().log.some((l) => /^投石车打中 /.test(l.text)),
    null, { timeout: 15000 });
  await frames(4);
  await page.screenshot({ path: join(BUILD, 'screenshot-catapult-landing.png') });
  const hurt = (await state('士兵')).dump.士兵
    .filter((u) => u.path.startsWith(`${campInfo.path}/`) && u.fields.生命值 < u.fields.最大生命值);
  const gone = !(await campsOn()).some((c) => c.path === campInfo.path);
  assert.ok(gone || hurt.length > 0, 'the camp took the shot');

  // Two seconds after the landing the picture is back on the hero.
  await page.waitForFunction((main) => {
    const cams = window.sanguoState('Camera').dump.Camera.filter((c) => c.active && c.enabled);
    cams.sort((a, b) => b.fields.depth - a.fields.depth);
    return cams[0]?.path === main;
  }, mainCamera.path, { timeout: 10000 });
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});
