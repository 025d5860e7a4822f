// A rewarded video in the web build, through the page's stand-in host: from the title screen
// into the first scene, a tap on the mount offer plays the advert overlay over a paused game;
// watched to the end the hero rides, closed early he stays on foot and the HUD says why.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import * as game from '../lib/gamePage.mjs';
import { BUILD, designToPage, frames, tap } from '../lib/gamePage.mjs';

const CLOSE_EARLY_MSG = '完整观看广告才能获取奖励哦';

let session;

before(async () => {
  session = await game.startBrowser();
});

after(() => session?.close());

/** The hero's unit body as the state dump gives it. */
async function heroUnit(page) {
  return page.evaluate(() => {
    const hero = window.sanguoState('Joystick').dump.Joystick[0].fields.target;
    return window.sanguoState(hero).dump[hero].find((c) => c.type === '士兵').fields;
  });
}

/** The text of the HUD's floating message. */
const floatingMessage = (page) => game.uiText(page, '文字动效文本', 'UI_Game');

/** A fresh phone page with that query, through the title screen and the story dialog. */
async function intoTheGame(query) {
  const { page, problems } = await game.openPhonePage(session.browser);
  await game.enterGame(page, session.server.url + query);
  return { page, problems, close: () => page.context().close() };
}

/** Taps the mount offer at the right edge and waits for the advert overlay. */
async function askForTheMount(page) {
  assert.equal((await heroUnit(page)).ridingState, false);
  await tap(page, designToPage(671, 595));
  await page.waitForSelector('#sanguo-ad-video', { timeout: 5000 });
  const pending = await page.evaluate(
    () => window.sanguoState('UI_Game').dump.UI_Game[0].fields.rewardedType);
  assert.equal(pending, '坐骑', 'the video is asked for the mount');
}

test('a mount video watched to the end puts the hero on his horse', async () => {
  const { page, problems, close } = await intoTheGame('?ads=finish');
  try {
    await askForTheMount(page);
    const paused = await page.evaluate(() => window.sanguoState().time);
    await page.waitForTimeout(500);
    assert.equal(await page.evaluate(() => window.sanguoState().time), paused, 'the game is paused');
    await page.screenshot({ path: join(BUILD, 'screenshot-advert.png') });
    await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 15000 });
    await frames(page, 5);
    assert.equal((await heroUnit(page)).ridingState, true, 'the hero rides');
    assert.ok(await page.evaluate(() => window.sanguoState().time) > paused, 'the game runs again');
    await page.screenshot({ path: join(BUILD, 'screenshot-riding.png') });
    assert.deepEqual(await game.errorsLogged(page), []);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('a mount video closed early leaves the hero on foot and says why', async () => {
  const { page, problems, close } = await intoTheGame('?ads=close_early');
  try {
    await askForTheMount(page);
    await page.waitForSelector('#sanguo-ad-video', { state: 'detached', timeout: 15000 });
    await frames(page, 5);
    assert.equal((await heroUnit(page)).ridingState, false, 'no ride for a video not watched');
    assert.equal(await floatingMessage(page), CLOSE_EARLY_MSG);
    await page.screenshot({ path: join(BUILD, 'screenshot-closed-early.png') });
    assert.deepEqual(await game.errorsLogged(page),
      ['WxRewardedVideoAdOnCloseCallBack  : ERROR closed before its end'],
      'the adapter reports the early close, and nothing else goes wrong');
    // The page's console echoes the game's error lines: that one is expected.
    assert.deepEqual(problems.filter((p) => !p.includes('WxRewardedVideoAdOnCloseCallBack')), []);
  } finally {
    await close();
  }
});
