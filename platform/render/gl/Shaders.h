#pragma once
// The renderer's GLSL ES 3.00 programs; the same text compiles on Mesa and WebGL2.
namespace engine::gl::shaders {

/// Flat-shaded primitives under one directional light, with distance haze and the
/// material's scrolling stripes: every object that shares a mesh in one instanced draw, or
/// one object a draw (the reference for comparisons).
const char* meshVertex(bool instanced);
/// The same for a mesh repeated in one buffer, its copies placed from a texture of the
/// frame's instances: many objects in one plain draw, for GPUs that pay for every instance.
const char* meshVertexCopies();
extern const char* const MESH_FRAGMENT;
/// Soft dark discs on the ground under objects that cast shadows.
extern const char* const BLOB_VERTEX;
extern const char* const BLOB_FRAGMENT;
/// UI quads: rounded rectangles, glyphs from the atlas, images.
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace engine::gl::shaders
