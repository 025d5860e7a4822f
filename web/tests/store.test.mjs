// The player record in browser storage: unreadable stored data is kept under a key of its
// own for every time it is found, and a full or disabled storage is logged while the game
// plays on. Each case gets a fresh browser context, so a fresh storage.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, PHONE } from '../lib/chromium.mjs';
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
