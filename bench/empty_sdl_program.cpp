// SPDX-License-Identifier: MIT
// The smallest SDL program that shows something, as the game does: links the SDL
// libraries the game links, starts video, opens a window and a renderer (SDL's
// software renderer, which the game uses where there is no graphics device), clears
// and presents one frame, and quits. The baseline of the game binary's fixed cost
// and of its cold start to the first frame.
//   --seconds N   keeps presenting a cleared frame at 60 frames a second for N
//                 seconds first (the baseline of the idle cost of a still screen)
// PAW_FRAME_TIMES=FILE appends the wall-clock time of the first presented frame in
// milliseconds since the epoch, in the game's own format.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    SDL_SetMainReady();
    double seconds = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    const auto present = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(renderer, 30, 30, 30, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    present();
    if (const char* file = std::getenv("PAW_FRAME_TIMES"); file && *file) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::system_clock::now().time_since_epoch()).count();
        if (FILE* out = std::fopen(file, "a")) {
            std::fprintf(out, "{\"frame\":0,\"epochMs\":%.3f,\"screen\":\"EMPTY\"}\n", ms);
            std::fclose(out);
        }
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        present();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
