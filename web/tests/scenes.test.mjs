// Into the second scene in the web build on a phone, quickly: an asset overlay, written into
// the page's file system on the title screen, replaces Game_1 with its base alone (a free
// first level of the main city, and one small stage with no camp whose gate stands by the
// base). A thumb walks the hero into the main city's spot and through the gate; Game_2 loads
// with the main city carried over and drawn with its level's model. The screenshot goes to
// build-web/screenshot-game2.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import * as game from '../lib/gamePage.mjs';
import { BUILD } from '../lib/gamePage.mjs';

const SOURCE = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const CITY = '建筑[_建筑类型=主城]';
const GATE_AT = [0, 0, 7];
const CITY_SPOT = [0, 0, -5.5];

let session;

before(async () => {
  session = await game.startBrowser();
});

after(() => session?.close());

/** Game_1 cut down to its base: the main city's first level free, no camp, a near gate. */
function quickGame1() {
  const scene = JSON.parse(readFileSync(join(SOURCE, 'assets', 'Scenes', 'Game_1.json'), 'utf8'));
  const byName = Object.fromEntries(scene.objects.map((o) => [o.name, o]));
  byName['主城'].children[0].fields.等级控制.升级金币 = 0;
  byName['小关卡1'].children = [];
  scene.objects = scene.objects.filter((o) => o.name !== '小关卡2' && o.name !== '小关卡3');
  const gate = byName['小关卡触发'];
  gate.position = GATE_AT;
  gate.components[0].小关卡列表 = ['小关卡1'];
  return JSON.stringify(scene);
}

/** Lays a file over the packed assets, as a folder of overrides does on the desktop. */
function overlay(page, path, text) {
  return page.evaluate(([p, t]) => {
    const cut = p.lastIndexOf('/');
    try { window.Module.FS_unlink(p); } catch { /* not there yet */ }
    // Bytes, not a string: the file system would take each UTF-16 unit for a byte.
    const bytes = new TextEncoder().encode(t);
    window.Module.FS_createDataFile(p.slice(0, cut), p.slice(cut + 1), bytes, true, true, true);
  }, [path, text]);
}

test('through Game_1\'s gate into Game_2, whose carried main city stands drawn', async () => {
  const { page, problems } = await game.openPhonePage(session.browser);
  try {
    await page.goto(`${session.server.url}?ads=finish`);
    await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
    await overlay(page, '/assets/Scenes/Game_1.json', quickGame1());
    await game.tap(page, game.designToPage(375, 1285));  // 开始游戏按钮
    await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
    await game.frames(page, 3);
    await game.tap(page, game.designToPage(560, 1405));  // the story dialog's end button

    const state = (...s) => game.gameState(page, ...s);
    const cityLevel = async () => (await state(CITY)).dump[CITY][0]?.fields.当前等级 ?? -1;
    assert.ok(await game.steerTo(page, CITY_SPOT, async () => (await cityLevel()) >= 1, 30000, 40),
      'the main city was not built');
    const inGame2 = async () => (await state()).scene === 'Game_2';
    assert.ok(await game.steerTo(page, GATE_AT, inGame2, 30000, 40), 'the gate did not lead on');
    await game.frames(page, 30);

    assert.equal(await cityLevel(), 1, 'the main city keeps its level');
    const level = '主城/等级1 等级控制';
    const control = (await state(level)).dump[level][0];
    assert.ok(control.active, 'its first level is shown');
    assert.ok(control.fields.当前建筑, 'and drawn with its model');
    await page.screenshot({ path: join(BUILD, 'screenshot-game2.png') });
    assert.deepEqual(await game.errorsLogged(page), []);
    assert.deepEqual(problems, []);
  } finally {
    await page.context().close();
  }
});
