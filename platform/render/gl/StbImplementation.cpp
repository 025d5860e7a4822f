// The one home of the stb image decoder's and writer's code (both are header-only); PNG and
// JPEG cover what the UI ships and what screenshots need.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
