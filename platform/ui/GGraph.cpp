/*
 * Passes its kind to the base; colour and radius are plain fields.
 */
#include "platform/ui/GGraph.h"

namespace engine::ui {

GGraph::GGraph() : GObject(ObjectKind::Graph) {}

}  // namespace engine::ui
