/*
 * Passes its kind to the base; picture and tint are plain fields.
 */
#include "platform/ui/GImage.h"

namespace engine::ui {

GImage::GImage() : GObject(ObjectKind::Image) {}

}  // namespace engine::ui
