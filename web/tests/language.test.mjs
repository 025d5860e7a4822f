// One language on the phone, chosen by the browser's languages: with English ones no shown
// text (on the screen or in the world) holds a Chinese character, with Chinese ones none
// holds a Latin letter, on the title screen, the story, the HUD and the settings panel. The
// address's ?lang= names one over the browser's. The settings panel turns the music off
// and switches the language, and both hold across a reload. The
// screenshots stay in build-web/ (screenshot-lang-*.png).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD, designToPage, PHONE } from '../lib/gamePage.mjs';

let session;

before(async () => {
  session = await game.startBrowser();
});

after(() => session?.close());

const CJK = /[\u3000-\u303f\u3400-\u9fff\uf900-\ufaff\uff00-\uffef]/;
const LATIN = /[A-Za-z\u00c0-\u00d6\u00d8-\u024f]/;

// Where the settings panel's controls are on the 750 x 1624 design screen.
const GEAR = designToPage(688, 114);
const MUSIC = designToPage(515, 590);
const CHINESE = designToPage(245, 940);
const DONE = designToPage(375, 1125);

/** A phone whose browser speaks these languages, as navigator.languages tells the page. */
async function phoneSpeaking(languages) {
  const context = await session.browser.newContext({ ...PHONE, locale: languages[0] });
  await context.addInitScript((langs) => {
    Object.defineProperty(Navigator.prototype, 'languages', { get: () => langs });
    Object.defineProperty(Navigator.prototype, 'language', { get: () => langs[0] });
  }, languages);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  return { context, page, problems };
}

/** Every text shown now: the visible nodes of the screen trees and of the world's panels. */
function shownTexts(page) {
  return page.evaluate(() => {
    const out = new Set();
    const walk = (node) => {
      if (node.visible === false) return;
      if (typeof node.text === 'string' && node.text !== '') out.add(node.text);
      if (typeof node.title === 'string' && node.title !== '') out.add(node.title);
      for (const child of node.children ?? []) walk(child);
    };
    const state = window.sanguoState('UIPanel');
    for (const tree of state.ui) walk(tree);
    for (const panel of state.dump.UIPanel ?? []) {
      if (panel.active && panel.fields.mode === 'World' && panel.ui) walk(panel.ui);
    }
    return [...out];
  });
}

async function assertOneScript(page, lang, where) {
  const texts = await shownTexts(page);
  assert.ok(texts.length > 3, `${where}: hardly any text is shown (${texts.join(' | ')})`);
  const wrong = texts.filter((t) => (lang === 'en' ? CJK.test(t) : LATIN.test(t)));
  assert.deepEqual(wrong, [], `${where} in ${lang}: texts in the other script`);
  return texts;
}

async function shot(page, name) {
  await game.frames(page, 4);
  await page.screenshot({ path: join(BUILD, `screenshot-lang-${name}.png`) });
}

async function musicAudible(page) {
  const state = await game.gameState(page, '背景音乐');
  return state.dump['背景音乐'][0].fields.audible;
}

async function storedSettings(page) {
  return page.evaluate(() => {
    const store = JSON.parse(window.localStorage.getItem('sanguo.store') || '{}');
    return store.Settings ? JSON.parse(store.Settings) : null;
  });
}

for (const { lang, languages, fight } of [
  { lang: 'en', languages: ['en-US', 'en'], fight: 'Fight' },
  { lang: 'zh', languages: ['zh-CN', 'zh', 'en'], fight: '开战' },
]) {
  test(`with ${languages.join(', ')} every shown text is in ${lang === 'en' ? 'English' : 'Chinese'}`, async () => {
    const { context, page, problems } = await phoneSpeaking(languages);
    try {
      await page.goto(session.server.url);
      await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
      assert.equal(await page.evaluate(() => document.title), lang === 'en' ? 'Three Kingdoms' : '三国');
      await assertOneScript(page, lang, 'the title screen');
      await shot(page, `${lang}-title`);

      await game.tap(page, designToPage(375, 1285));  // 开始游戏按钮
      await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
      await game.frames(page, 3);
      await assertOneScript(page, lang, 'the story');
      await shot(page, `${lang}-story`);

      await game.tap(page, designToPage(560, 1405));  // the story's end button
      const hud = await assertOneScript(page, lang, 'the HUD');
      assert.ok(hud.length > 10, hud.join(' | '));
      await shot(page, `${lang}-hud`);

      await game.tap(page, GEAR);
      assert.ok((await page.evaluate(() => window.sanguoState().ui.map((t) => t.name))).includes('设置界面'),
        'the gear opens the settings panel');
      await assertOneScript(page, lang, 'the settings panel');
      await shot(page, `${lang}-settings`);
      await game.tap(page, DONE);
      assert.equal(await game.uiText(page, '开战按钮', 'UI_Game'), fight);
      assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
      assert.deepEqual(problems, [], 'the page threw');
    } finally {
      await context.close();
    }
  });
}

test('?lang= on the address names the language over the browser\'s', async () => {
  for (const [languages, named, lang] of [[['en-US'], 'zh', 'zh'], [['zh-CN'], 'en', 'en']]) {
    const { context, page } = await phoneSpeaking(languages);
    try {
      await page.goto(`${session.server.url}?lang=${named}`);
      await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
      await assertOneScript(page, lang, `the title screen with ?lang=${named}`);
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang === 'zh' ? 'zh-CN' : 'en');
    } finally {
      await context.close();
    }
  }
});

test('the settings panel turns the music off and switches the language, and both hold across a reload', async () => {
  const { context, page, problems } = await phoneSpeaking(['en-US', 'en']);
  try {
    await game.enterGame(page, session.server.url);
    assert.equal(await musicAudible(page), true, 'the music plays at the start');
    await game.tap(page, GEAR);
    await game.tap(page, MUSIC);
    assert.equal(await musicAudible(page), false, 'the music switch silences it');
    await game.tap(page, CHINESE);
    await assertOneScript(page, 'zh', 'the settings panel switched to Chinese');
    await shot(page, 'switched-settings');
    assert.deepEqual(await storedSettings(page), { version: 1, music: false, sounds: true, language: 'zh' });
    await game.tap(page, DONE);
    await assertOneScript(page, 'zh', 'the HUD switched to Chinese');

    await page.reload();
    await page.waitForFunction(() => window.sanguoFirstFrame === true, null, { timeout: 30000 });
    await assertOneScript(page, 'zh', 'the title screen after the reload');
    assert.equal(await page.evaluate(() => document.title), '三国', 'the page itself follows the choice');
    await game.tap(page, designToPage(375, 1285));
    await page.waitForFunction(() => window.sanguoState().scene === 'Game_1', null, { timeout: 10000 });
    await game.frames(page, 3);
    assert.equal(await musicAudible(page), false, 'the music stays off after a reload');
    await game.tap(page, designToPage(560, 1405));
    await game.tap(page, GEAR);
    const panel = (await page.evaluate(() => window.sanguoState().ui)).find((t) => t.name === '设置界面');
    assert.equal(panel.controllers['音乐'], 0, 'the panel shows the music off');
    assert.equal(panel.controllers['语言'], 0, 'the panel shows Chinese chosen');
    assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
    assert.deepEqual(problems, [], 'the page threw');
  } finally {
    await context.close();
  }
});
