// The player record in browser storage: unreadable stored data is kept under a key of its
// own for every time it is found, and a full or disabled storage is logged while the game
// plays on; what cannot be kept aside stays in place and the screen says the game is not
// saving; two tabs of the game never save over each other's newer record. Each case gets a
// fresh browser context, so a fresh storage. The notices shown go to
// build-web/screenshot-store-*.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from '../lib/chromium.mjs';
import { designToPage, frames, tap } from '../lib/gamePage.mjs';
import { serveStatic } from '../lib/staticServer.mjs';

const BUILD = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'build-web');

let server;
let browser;

before(async () => {
  server = await serveStatic(BUILD);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  await server?.close();
});

/** Loads the game (with a script run before the page's own) and starts it from the title screen. */
async function load(page) {
  await page.goto(server.url);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
  // The title screen reads no record; the game scene behind its start button does. The
  // button sits at 1285 of the 1624 design pixels, which this phone shows whole.
  await page.touchscreen.tap(PHONE.viewport.width / 2, (PHONE.viewport.height * 1285) / 1624);
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  const state = await page.evaluate(() => window.sanguoState());
  return state.log.filter((l) => l.level === 'error').map((l) => l.text);
}

// The saving notices as the screen shows them, in two lines.
const BUSY_NOTICE = ['游戏已在另一个窗口打开', '这里的进度不会保存'];
const DIVERGED_NOTICE = ['另一个窗口保存了更新的进度', '这里的进度不再保存'];
const KEPT_IN_PLACE = ['存档无法读取，已原样保留', '这次的进度不会保存'];

/** The lines of the saving notice on the screen; null when none shows. */
const notice = (page) => page.evaluate(() => {
  const box = window.sanguoState().ui.find((t) => t.name === '存档提示' && t.visible);
  return box ? box.children.filter((c) => c.kind === 'text').map((c) => c.text) : null;
});

const stored = (page) => page.evaluate(() => window.localStorage.getItem('sanguo.store'));
const storedRecord = async (page) => JSON.parse(JSON.parse(await stored(page)).PlayerData);

/** Opens the title screen (adverts answered watched to the end). */
async function openTitle(page) {
  await page.goto(`${server.url}?ads=finish`);
  await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
}

/** From the title into the first scene, past its story dialog. */
async function pressStart(page) {
  await tap(page, designToPage(375, 1285));
  await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
  await frames(page, 3);
  await tap(page, designToPage(560, 1405));
}

/** A mount video watched to the end: every one counted is saved at once. */
async function watchMountVideo(page) {
  await tap(page, designToPage(671, 595));
  await page.waitForSelector('#sanguo-ad-video', { timeout: 5000 });
  await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 20000 });
  await frames(page, 3);
}

/** Writes the storage before the game's page loads, from a page of the same site. */
async function seedStorage(page, key, text) {
  await page.goto(`${server.url}no-such-page`);
  await page.evaluate(([k, t]) => window.localStorage.setItem(k, t), [key, text]);
}

const noLocks = () => {
  Object.defineProperty(Navigator.prototype, 'locks', { get: () => undefined });
};

const cases = [
  {
    name: 'unreadable stored data, found twice, is kept twice under keys of its own',
    async run(page) {
      await load(page);
      for (const text of ['{broken 1', '{broken 2']) {
        await page.evaluate((t) => window.localStorage.setItem('sanguo.store', t), text);
        const errors = await load(page);
        assert.ok(errors.some((e) => e.includes('unreadable')), errors.join('\n'));
      }
      const kept = await page.evaluate(() => Object.keys(window.localStorage)
        .filter((k) => k.startsWith('sanguo.store.unreadable.'))
        .map((k) => window.localStorage.getItem(k)).sort());
      assert.deepEqual(kept, ['{broken 1', '{broken 2']);
      const record = await page.evaluate(() => JSON.parse(window.localStorage.getItem('sanguo.store')));
      assert.ok(record.PlayerData, 'a fresh record is stored');
    },
  },
  {
    name: 'a full storage is logged and the game plays on',
    init: () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    },
    async run(page) {
      const errors = await load(page);
      assert.ok(errors.some((e) => e.includes('cannot save') && e.includes('QuotaExceededError')),
        errors.join('\n'));
    },
  },
  {
    name: 'a disabled storage is logged and the game plays on unsaved',
    init: () => {
      Object.defineProperty(window, 'localStorage', {
        get() { throw new DOMException('denied', 'SecurityError'); },
      });
    },
    async run(page) {
      const errors = await load(page);
      assert.ok(errors.some((e) => e.includes('cannot be read') && e.includes('not saved')),
        errors.join('\n'));
    },
  },
  {
    name: 'two tabs: the second says it will not save, and Start there keeps what the first saved',
    async run(page) {
      await openTitle(page);
      const second = await page.context().newPage();
      await openTitle(second);
      assert.deepEqual(await notice(second), BUSY_NOTICE);
      assert.equal(await notice(page), null);
      await second.screenshot({ path: join(BUILD, 'screenshot-store-second-tab.png') });

      await pressStart(page);
      await watchMountVideo(page);
      assert.equal((await storedRecord(page)).坐骑视频观看次数, 2, 'the first tab saved');
      const saved = await stored(page);

      await pressStart(second);
      assert.equal((await second.evaluate(() => window.sanguoState())).PlayerData.坐骑视频观看次数, 2,
        'the second tab plays from the record the first saved');
      await watchMountVideo(second);
      assert.equal(await stored(page), saved, 'the second tab saved nothing');
      assert.deepEqual(await notice(second), BUSY_NOTICE);
      await second.screenshot({ path: join(BUILD, 'screenshot-store-second-game.png') });
    },
  },
  {
    name: 'two tabs without Web Locks: a tab left on the title takes the newer record at Start, and a save over a newer one is refused',
    init: noLocks,
    async run(page) {
      const idle = await page.context().newPage();
      await openTitle(idle);
      await openTitle(page);
      assert.equal(await notice(idle), null);
      await pressStart(page);
      await watchMountVideo(page);
      assert.equal((await storedRecord(page)).坐骑视频观看次数, 2);

      await pressStart(idle);
      assert.equal((await storedRecord(idle)).坐骑视频观看次数, 2, 'Start saved no new record over it');
      assert.equal((await idle.evaluate(() => window.sanguoState())).PlayerData.坐骑视频观看次数, 2);

      // Another writer (an older build) saves; the next save of this tab must not go over it.
      const foreign = JSON.stringify({ PlayerData: JSON.stringify({ ...(await storedRecord(page)), 坐骑视频观看次数: 0 }) });
      await page.evaluate((t) => window.localStorage.setItem('sanguo.store', t), foreign);
      await watchMountVideo(idle);
      assert.equal(await stored(idle), foreign);
      assert.deepEqual(await notice(idle), DIVERGED_NOTICE);
    },
  },
  {
    name: 'a record too large to keep aside stays in place, and the screen says the game is not saving',
    async run(page) {
      const huge = '{"PlayerData":"' + 'x'.repeat(4 * 1024 * 1024);
      await seedStorage(page, 'sanguo.store', huge);
      await openTitle(page);
      assert.deepEqual(await notice(page), KEPT_IN_PLACE);
      await page.screenshot({ path: join(BUILD, 'screenshot-store-kept-in-place.png') });
      await pressStart(page);
      assert.equal(await stored(page), huge, 'nothing replaced it');
      const keys = await page.evaluate(() => Object.keys(window.localStorage));
      assert.deepEqual(keys, ['sanguo.store']);
    },
  },
  {
    name: 'an unreadable record in a full storage stays in place, and the screen says the game is not saving',
    async run(page) {
      await seedStorage(page, 'sanguo.store', '{broken');
      await page.context().addInitScript(() => {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      });
      await openTitle(page);
      assert.deepEqual(await notice(page), KEPT_IN_PLACE);
      await pressStart(page);
      assert.equal(await stored(page), '{broken');
    },
  },
];

for (const c of cases) {
  test(c.name, async () => {
    const context = await browser.newContext(PHONE);
    try {
      if (c.init) await context.addInitScript(c.init);
      const page = await context.newPage();
      const crashes = [];
      page.on('pageerror', (e) => crashes.push(String(e)));
      await c.run(page);
      assert.deepEqual(crashes, [], 'the page threw');
    } finally {
      await context.close();
    }
  });
}
