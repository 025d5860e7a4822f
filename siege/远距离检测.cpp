/*
 * Shows a node when the player enters the trigger and hides it when the player leaves. Messages
 * can call the same two methods by name, without the checks made on entry.
 */
#include "siege/远距离检测.h"

#include "platform/physics/Collider.h"

ENGINE_REGISTER(远距离检测, engine::Component) {
  ENGINE_FIELDS(t, 控制节点);
  t.receiver("显示节点", &远距离检测::显示节点);
  t.receiver("隐藏节点", &远距离检测::隐藏节点);
}

void 远距离检测::onStart() {
  隐藏节点();
}

void 远距离检测::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  // The resource's own box is switched off while it is spent.
  engine::GameObject* resource = gameObject().parent();
  // A missing parent or box counts as spent, so the node stays as it was.
  auto* box = resource ? resource->getComponent<engine::BoxCollider>() : nullptr;
  if (box && box->enabled()) 显示节点();
}

void 远距离检测::onTriggerLeave(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  隐藏节点();
}

void 远距离检测::显示节点() {
  if (engine::GameObject* node = 控制节点.get()) node->setActive(true);
}

void 远距离检测::隐藏节点() {
  if (engine::GameObject* node = 控制节点.get()) node->setActive(false);
}
