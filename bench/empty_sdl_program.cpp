// The smallest SDL program: links the SDL libraries the game links, initialises SDL
// and quits. The game binary's fixed cost is measured against starting this one.
#define SDL_MAIN_HANDLED
#include <SDL.h>

int main() {
    SDL_SetMainReady();
    if (SDL_Init(0) != 0) return 1;
    SDL_Quit();
    return 0;
}
