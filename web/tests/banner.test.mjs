// A won battle shows its banner in the web build on a phone. The page lays a small battle
// over Game_1 through the asset overlay (window.sanguoAssetOverlay, app/web/WebAssetOverlay.h):
// the infantry barracks stands built with food for three soldiers, the battle line is a few
// steps from the hero and the first camp holds one soldier. A thumb walks the hero onto the
// line, a tap on the Fight button starts the battle, and once the camp falls the banner
// names the win. Its screenshot goes to build-web/screenshot-banner.png.
// Build it first with `cmake --preset web && cmake --build --preset web`.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import * as game from '../lib/gamePage.mjs';
import { BUILD } from '../lib/gamePage.mjs';

const ASSETS = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');

/** Game_1 as shipped, with a battle that can be won at once. */
function battleScene() {
  const scene = JSON.parse(readFileSync(join(ASSETS, 'Scenes', 'Game_1.json'), 'utf8'));
  const byName = (list, name) => list.find((o) => o.name === name);
  const barracks = byName(scene.objects, '步兵兵营');
  Object.assign(barracks.components.find((c) => c.type === '建筑'),
    { 当前等级: 1, 生成士兵名称: '张飞' });
  const production = byName(barracks.children, '造兵控制');
  production.components.find((c) => c.type === '造兵控制').造兵最大时间_秒 = 0.5;
  const store = byName(production.children, '造兵触发器');
  store.components.find((c) => c.type === '造兵触发器').食物 = 18;
  byName(scene.objects, '开战点').position = [0, 0, 6];
  const camp = byName(byName(scene.objects, '小关卡1').children, '敌营1');
  camp.children = camp.children.slice(0, 1);
  return JSON.stringify(scene);
}

/** The middle of the HUD's Fight button, from the shipped HUD package. */
function fightButton() {
  const hud = JSON.parse(readFileSync(join(ASSETS, 'UI', 'Main.json'), 'utf8')).components.UI_Game;
  const button = hud.children.find((c) => c.name === '开战按钮');
  return game.designToPage(button.pos[0] + button.size[0] / 2, button.pos[1] + button.size[1] / 2);
}

let session;
let page;
let problems;

before(async () => {
  session = await game.startBrowser();
  ({ page, problems } = await game.openPhonePage(session.browser));
  await page.addInitScript((files) => { window.sanguoAssetOverlay = files; },
    { 'Scenes/Game_1.json': battleScene() });
});

after(() => session?.close());

const state = (...selectors) => game.gameState(page, ...selectors);

/** Whether a node of that name is shown in the screen UI dump. */
const shown = (wanted) => page.evaluate((name) => {
  const find = (node, visible) => {
    const seen = visible && node.visible !== false;
    if (node.name === name) return seen;
    return (node.children ?? []).some((child) => find(child, seen));
  };
  return window.sanguoState().ui.some((tree) => find(tree, true));
}, wanted);

async function banner() {
  const found = (await state('横幅提示')).dump.横幅提示 ?? [];
  return found.length ? found[0].fields.文本 : '';
}

test('a won battle shows its banner', async () => {
  await game.enterGame(page, `${session.server.url}?ads=finish`);
  const soldiers = async () =>
    (await state('步兵兵营 造兵控制')).dump['步兵兵营 造兵控制'][0].fields.当前存在士兵数;
  assert.ok(await game.until(page, async () => (await soldiers()) >= 3, 20000),
    `the barracks made ${await soldiers()} soldiers`);

  const line = (await state('开战点')).dump.开战点[0].position;
  assert.ok(await game.steerTo(page, line, () => shown('开战按钮'), 20000),
    'the Fight button did not come up at the battle line');
  await game.tap(page, fightButton());
  assert.equal((await state()).GameGlobal.战斗中, true, 'the tap started no battle');

  assert.ok(await game.until(page, async () => (await banner()) !== '', 40000),
    'no banner came after the battle');
  assert.equal((await state()).GameGlobal.战斗中, false);
  assert.ok(['战斗胜利', 'Victory!'].includes(await banner()), `the banner reads ${await banner()}`);
  assert.ok(await shown('横幅文本'), 'the banner is on the screen');
  await game.frames(page, 10);
  await page.screenshot({ path: join(BUILD, 'screenshot-banner.png') });

  assert.deepEqual(await game.errorsLogged(page), [], 'the game logged errors');
  assert.deepEqual(problems, [], 'the page reported problems');
});
