// The PNG check decodes what the game wrote with stb_image.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
