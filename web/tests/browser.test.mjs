// The web build in headless Chromium on a phone-sized touch screen: it opens on the title
// screen, a tap on its start button reaches the first game scene and its story dialog, a tap
// closes the dialog, a thumb dragged on the lower screen walks the hero, and walked into a
// field resource he picks up gold that the HUD counts on the page; nothing logs an error.
// Build it first with
// `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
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

const frames = (n) => game.frames(page, n);
const tap = (point) => game.tap(page, point);
const heroPosition = () => game.heroPosition(page);
const screenText = (name) => game.uiText(page, name);

/** A thumb dragged from one point to another in steps, held at the end a while, lifted. */
async function touchDrag(from, to, steps) {
  const points = [from];
  for (let i = 1; i <= steps; ++i) {
    points.push({ x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps });
  }
  // Held at the end, as a thumb does, so the hero walks a visible distance.
  await game.touchPath(page, points, 700);
}

/** The names of the screen UI trees on top, in drawing order. */
async function screens() {
  return page.evaluate(() => window.sanguoState().ui.map((tree) => tree.name));
}

test('the page opens on the title screen, draws it and logs no error', async () => {
  await page.goto(session.server.url);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  const state = await page.evaluate(() => window.sanguoState());
  assert.equal(state.scene, 'Login');
  assert.ok(state.frames >= 1);
  assert.deepEqual(await screens(), ['UI_Login']);
  const errors = state.log.filter((l) => l.level === 'error').map((l) => l.text);
  assert.deepEqual(errors, [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
  const png = await page.screenshot({ path: join(BUILD, 'screenshot-login.png') });
  assert.ok(png.length > 20000, `the title screen's screenshot is only ${png.length} bytes`);
});

test('a tap on the start button opens the first scene under its story dialog', async () => {
  // The button's centre on the title screen, anchored to the bottom of the design canvas.
  await tap(designToPage(375, 1285));
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(3);
  assert.deepEqual(await screens(), ['UI_Game', '剧情对话'], 'the dialog is drawn over the HUD');
  await page.screenshot({ path: join(BUILD, 'screenshot-story.png') });
  // A thumb on the lower screen meets the dialog, not the joystick.
  const start = await heroPosition();
  await touchDrag({ x: 195, y: 700 }, { x: 255, y: 610 }, 4);
  const later = await heroPosition();
  assert.ok(Math.hypot(later[0] - start[0], later[2] - start[2]) < 0.01, 'the hero walked under the dialog');

  // Its end button, at the bottom right of the dialog box.
  await tap(designToPage(560, 1405));
  assert.deepEqual(await screens(), ['UI_Game'], 'the dialog is gone');
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('the clips left out of the first package arrive afterwards and decode', async () => {
  // Whatever the build placed beside the page instead of packing it, the sounds and the
  // music. The device logs each clip once it is decoded and uploaded; a failed fetch or
  // decode would be an error in the log instead.
  const late = readdirSync(join(BUILD, 'assets', 'Sound')).filter((f) => f.endsWith('.ogg'))
    .map((f) => f.slice(0, -'.ogg'.length));
  assert.ok(late.includes('背景音乐'), `the music is packed: only ${late} are fetched later`);
  await page.waitForFunction((clips) => {
    const log = window.sanguoState().log.map((l) => l.text).join('\n');
    return clips.every((clip) => log.includes(`Sound/${clip} arrived`));
  }, late, { timeout: 15000 });
  // The page decodes them (the module has no decoder): every buffer the audio output holds
  // must be sound, not silence.
  const peaks = await page.evaluate(() => Object.values(AL.buffers).filter((b) => b?.audioBuf)
    .map((b) => b.audioBuf.getChannelData(0).reduce((m, v) => Math.max(m, Math.abs(v)), 0)));
  assert.equal(peaks.length, late.length, 'one output buffer a clip');
  assert.ok(peaks.every((p) => p > 0.1), `a clip decoded to silence: peaks ${peaks}`);
  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('a touch drag on the lower screen walks the hero, then lets him stop', async () => {
  const start = await heroPosition();
  // Up and to the right from a thumb's spot near the bottom of the screen.
  await touchDrag({ x: 195, y: 700 }, { x: 255, y: 610 }, 8);
  const moved = await heroPosition();
  const distance = Math.hypot(moved[0] - start[0], moved[2] - start[2]);
  assert.ok(distance > 1, `the hero moved ${distance} from ${start} to ${moved}`);

  const held = await page.evaluate(() => window.sanguoState('Joystick').dump.Joystick[0].fields.held);
  assert.equal(held, false, 'the joystick is still held after the thumb lifted');
  await page.waitForTimeout(300);
  const rest = await heroPosition();
  assert.ok(Math.hypot(rest[0] - moved[0], rest[2] - moved[2]) < 0.5, 'the hero walks on after release');
  assert.deepEqual(problems, [], 'the page reported errors');
});

/** The camera's view along the ground: the joystick turns a drag up the screen that way. */
async function groundForward() {
  return page.evaluate(() => {
    const joystick = window.sanguoState('Joystick').dump.Joystick[0].fields;
    const at = (path) => window.sanguoState(path).dump[path][0].position;
    const camera = at(joystick.camera);
    const hero = at(joystick.target);
    const [x, z] = [hero[0] - camera[0], hero[2] - camera[2]];
    const len = Math.hypot(x, z) || 1;
    return [x / len, z / len];
  });
}

async function heroGold() {
  return page.evaluate(() => {
    const joystick = window.sanguoState('Joystick').dump.Joystick[0];
    const hero = joystick.fields.target;
    const body = window.sanguoState(`${hero} 士兵`).dump[`${hero} 士兵`][0];
    return body.fields.金币;
  });
}

test('a thumb walks the hero into a field resource and the HUD gold count rises', async (t) => {
  // Loaded here too when the test runs alone.
  if (!(await page.evaluate(() => window.sanguoFirstFrame === true))) {
    await page.goto(session.server.url);
    await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  }
  if ((await page.evaluate(() => window.sanguoState().scene)) === 'Login') {
    await tap(designToPage(375, 1285));
    await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
    await frames(3);
    await tap(designToPage(560, 1405));
  }
  // Gold-giving resources that can be harvested now: shown, and their trigger still on.
  const fields = await page.evaluate(() => {
    const all = window.sanguoState('野外采集资源').dump.野外采集资源;
    if (!Array.isArray(all)) return [];
    return all.filter((f) => {
      if (!f.active || f.fields.掉落资源 !== 'Prefab/野外/金钱') return false;
      const trigger = window.sanguoState(`${f.path} BoxCollider`).dump[`${f.path} BoxCollider`];
      return trigger.length > 0 && trigger[0].enabled;
    });
  });
  const goldText = await screenText('金票数量文本');
  if (fields.length === 0 || goldText === null) {
    t.skip('Game_1 has no field resource or the HUD no gold count yet');
    return;
  }
  const start = await heroPosition();
  const near = fields
    .map((f) => ({ f, d: Math.hypot(f.position[0] - start[0], f.position[2] - start[2]) }))
    .sort((a, b) => a.d - b.d)[0].f;
  const goldBefore = await heroGold();
  const aim = async () => {
    // Up the screen is the camera's view on the ground, right is a quarter turn from it.
    const [fx, fz] = await groundForward();
    const at = await heroPosition();
    const wx = near.position[0] - at[0];
    const wz = near.position[2] - at[2];
    const up = wx * fx + wz * fz;
    const right = wx * fz - wz * fx;
    const len = Math.hypot(up, right) || 1;
    return [(60 * right) / len, (-60 * up) / len];
  };
  const rose = await game.touchSteer(page, { x: 195, y: 700 }, aim,
    async () => (await heroGold()) > goldBefore, 20000);
  assert.ok(rose, `the hero's gold stayed at ${goldBefore} on the way to ${near.path}`);
  const gold = await heroGold();
  assert.equal(await screenText('金票数量文本'), String(gold), 'the HUD shows the hero\'s gold');
  assert.deepEqual(problems, [], 'the page reported errors');
});

test('the frame on screen is the scene, written to build-web/screenshot.png', async () => {
  const png = await page.screenshot({ path: join(BUILD, 'screenshot.png') });
  // A blank or single-colour canvas compresses to almost nothing; a drawn scene does not.
  assert.ok(png.length > 20000, `the screenshot is only ${png.length} bytes`);
});
