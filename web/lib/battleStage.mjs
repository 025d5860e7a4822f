// A small battle laid over Game_1 through the asset overlay (window.sanguoAssetOverlay,
// app/web/WebAssetOverlay.h), for browser tests that need the battle line: the infantry
// barracks stands built with food for three soldiers, the battle line is a few steps from
// the hero and the first camp holds one soldier. Lay it on a page before the game starts.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import * as game from './gamePage.mjs';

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

/** Has the page start Game_1 with the small battle. */
export function layBattle(page) {
  return page.addInitScript((files) => { window.sanguoAssetOverlay = files; },
    { 'Scenes/Game_1.json': battleScene() });
}

/** The middle of the HUD's Fight button on the page, from the shipped HUD package. */
export function fightButton() {
  const hud = JSON.parse(readFileSync(join(ASSETS, 'UI', 'Main.json'), 'utf8')).components.UI_Game;
  const button = hud.children.find((c) => c.name === '开战按钮');
  return game.designToPage(button.pos[0] + button.size[0] / 2, button.pos[1] + button.size[1] / 2);
}

/** Whether a node of that name is shown in the screen UI dump. */
export function shown(page, wanted) {
  return page.evaluate((name) => {
    const find = (node, visible) => {
      const seen = visible && node.visible !== false;
      if (node.name === name) return seen;
      return (node.children ?? []).some((child) => find(child, seen));
    };
    return window.sanguoState().ui.some((tree) => find(tree, true));
  }, wanted);
}

/**
 * Once the barracks has made its three soldiers, a thumb walks the hero onto the battle line
 * and lets go there, until the Fight button stays up (on a slow machine he may coast past the
 * narrow line after the thumb lifts: the thumb then steps him back, more gently).
 */
export async function walkToBattleLine(page) {
  const soldiers = async () => (await game.gameState(page, '步兵兵营 造兵控制'))
    .dump['步兵兵营 造兵控制'][0].fields.当前存在士兵数;
  assert.ok(await game.until(page, async () => (await soldiers()) >= 3, 20000),
    `the barracks made ${await soldiers()} soldiers`);
  const line = (await game.gameState(page, '开战点')).dump.开战点[0].position;
  for (const maxStep of [60, 30, 20, 15]) {
    await game.steerTo(page, line, () => shown(page, '开战按钮'), 20000, maxStep);
    await game.frames(page, 10);
    if (await shown(page, '开战按钮')) return line;
  }
  assert.fail('the Fight button did not come up at the battle line');
}
