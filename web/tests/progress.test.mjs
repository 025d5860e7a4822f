// A scene's progress in the web build on a phone: a main city built by touch stands at its
// level after the page is reloaded and the title's continue is pressed; and a page closed
// while a payment is part made keeps that part through the pagehide path alone. Game_1 comes
// through the asset overlay cut down to its base (no camp in the first small stage). The
// title with its continue button and the continued scene go to
// build-web/screenshot-continue-*.png.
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
const CITY_TRIGGERS = '建筑[_建筑类型=主城] 建筑触发器';
const CITY_SPOT = [0, 0, -5.5];
// The continue button's centre on the 750 x 1624 design screen, above the new game's.
const CONTINUE_AT = [375, 1027];

let session;

before(async () => {
  session = await game.startBrowser();
});

after(() => session?.close());

function asset(path) {
  return JSON.parse(readFileSync(join(SOURCE, 'assets', path), 'utf8'));
}

/** Game_1 with no camp in its first small stage; its main city's first level free or not. */
function baseOnly(freeCity) {
  const scene = asset('Scenes/Game_1.json');
  const byName = Object.fromEntries(scene.objects.map((o) => [o.name, o]));
  if (freeCity) byName['主城'].children[0].fields.等级控制.升级金币 = 0;
  byName['小关卡1'].children = [];
  return JSON.stringify(scene);
}

/** The hero's template carrying this much gold from the start. */
function heroWithGold(gold) {
  const hero = asset('Prefab/主角.json');
  for (const c of hero.components) if (c.type === '士兵') c.金币 = gold;
  return JSON.stringify(hero);
}

async function openWith(files, before = () => {}) {
  const { page, problems } = await game.openPhonePage(session.browser);
  await page.addInitScript((f) => { window.sanguoAssetOverlay = f; }, files);
  await page.addInitScript(before);
  return { page, problems };
}

const stored = (page) => page.evaluate(() => {
  const store = JSON.parse(window.localStorage.getItem('sanguo.store') || '{}');
  return store.Progress ? JSON.parse(store.Progress) : null;
});

async function cityLevel(page) {
  return (await game.gameState(page, CITY)).dump[CITY][0]?.fields.当前等级 ?? -1;
}

test('a main city built by touch stands at its level after a reload and continue', async () => {
  const { page, problems } = await openWith({ 'Scenes/Game_1.json': baseOnly(true) });
  try {
    await game.enterGame(page, `${session.server.url}?ads=finish`);
    assert.ok(await game.steerTo(page, CITY_SPOT, async () => (await cityLevel(page)) >= 1, 30000, 40),
      'the main city was not built');
    assert.ok(await game.until(page, async () => (await stored(page))?.buildings?.主城?.level === 1,
      5000), 'the level reached was not saved at once');

    await page.reload();
    await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
    assert.equal(await game.uiText(page, '继续游戏按钮', 'UI_Login'), '继续游戏');
    assert.equal(await game.uiText(page, '开始游戏按钮', 'UI_Login'), '新游戏');
    await page.screenshot({ path: join(BUILD, 'screenshot-continue-title.png') });
    await game.tap(page, game.designToPage(...CONTINUE_AT));
    await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
    await game.frames(page, 10);

    assert.equal(await cityLevel(page), 1, 'the main city keeps its level');
    const level = '主城/等级1 等级控制';
    const control = (await game.gameState(page, level)).dump[level][0];
    assert.ok(control.active, 'its first level is shown');
    assert.ok(control.fields.当前建筑, 'and drawn with its model');
    await page.screenshot({ path: join(BUILD, 'screenshot-continue-game.png') });
    assert.deepEqual(await game.errorsLogged(page), []);
    assert.deepEqual(problems, []);
  } finally {
    await page.context().close();
  }
});

test('a page closed mid-payment keeps the part paid through pagehide alone', async () => {
  // The hidden-page path is shut off, so only pagehide can write what the close leaves.
  const { page, problems } = await openWith(
    { 'Scenes/Game_1.json': baseOnly(false), 'Prefab/主角.json': heroWithGold(5) },
    () => document.addEventListener('visibilitychange', (e) => e.stopImmediatePropagation(), true));
  const context = page.context();
  try {
    await game.enterGame(page, `${session.server.url}?ads=finish`);
    const paid = async () => {
      const triggers = (await game.gameState(page, CITY_TRIGGERS)).dump[CITY_TRIGGERS];
      return triggers.find((t) => t.active)?.fields.金币 ?? 0;
    };
    const carried = async () => (await game.gameState(page, 'Hero 士兵')).dump['Hero 士兵'][0].fields.金币;
    // He pays all he carries: his own and what he picks up on the way.
    assert.ok(await game.steerTo(page, CITY_SPOT,
      async () => (await paid()) >= 5 && (await carried()) === 0, 30000, 40),
    'the hero did not pay his gold');
    const part = await paid();
    // A part payment is no moment of its own: until the periodic save nothing has it.
    assert.notEqual((await stored(page))?.buildings?.主城?.gold, part);
    assert.deepEqual(problems, []);
    await page.close({ runBeforeUnload: true });

    // Read on a page of the same origin that runs no game: a game starting there would judge
    // the progress against the shipped scenes, not the overlay this one played.
    const again = await context.newPage();
    await again.goto(`${session.server.url}ads-host.js`);
    const progress = await stored(again);
    assert.equal(progress?.buildings?.主城?.gold, part, 'the close kept the part paid');
    assert.equal(progress.hero.gold, 0);
  } finally {
    await context.close();
  }
});
