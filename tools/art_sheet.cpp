// Rasterises SVG art through SDL2_image (the same loader the game uses) into one
// contact-sheet PNG, so the art can be looked at and every file proven loadable.
//
// usage: art_sheet OUT.png CELL_PX FILE.svg...
// Each file gets a square cell on a checkerboard (to show transparency); a file that
// does not load gets a red cell and a line on stderr, and the exit code is 1.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 8;
constexpr int kGap = 6;

void fillCheckerboard(SDL_Surface* sheet, const SDL_Rect& cell) {
    const int square = 16;
    for (int y = 0; y < cell.h; y += square) {
        for (int x = 0; x < cell.w; x += square) {
            const bool light = ((x / square) + (y / square)) % 2 == 0;
            SDL_Rect r{cell.x + x, cell.y + y, std::min(square, cell.w - x), std::min(square, cell.h - y)};
            SDL_FillRect(sheet, &r, light ? SDL_MapRGB(sheet->format, 235, 235, 235)
                                          : SDL_MapRGB(sheet->format, 200, 200, 200));
        }
    }
}

// Blits the picture centred into the cell, scaled to fit and keeping its aspect.
void drawFitted(SDL_Surface* sheet, SDL_Surface* picture, const SDL_Rect& cell) {
    const double scale = std::min(static_cast<double>(cell.w) / picture->w,
                                  static_cast<double>(cell.h) / picture->h);
    const int w = std::max(1, static_cast<int>(std::lround(picture->w * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture->h * scale)));
    SDL_Rect dst{cell.x + (cell.w - w) / 2, cell.y + (cell.h - h) / 2, w, h};
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(picture, nullptr, sheet, &dst);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT.png CELL_PX FILE.svg...\n", argv[0]);
        return 2;
    }
    const std::string outPath = argv[1];
    const int cellSize = std::atoi(argv[2]);
    if (cellSize < 16 || cellSize > 2000) {
        std::fprintf(stderr, "error: CELL_PX must be between 16 and 2000, got '%s'\n", argv[2]);
        return 2;
    }
    std::vector<std::string> files(argv + 3, argv + argc);

    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "error: SDL init failed: %s\n", SDL_GetError());
        return 2;
    }

    const int count = static_cast<int>(files.size());
    const int columns = std::min(kColumns, count);
    const int rows = (count + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, columns * (cellSize + kGap) + kGap, rows * (cellSize + kGap) + kGap, 32, SDL_PIXELFORMAT_RGBA32);
    if (sheet == nullptr) {
        std::fprintf(stderr, "error: cannot create sheet: %s\n", SDL_GetError());
        return 2;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 90, 90, 110));

    int failures = 0;
    for (int i = 0; i < count; ++i) {
        SDL_Rect cell{kGap + (i % columns) * (cellSize + kGap), kGap + (i / columns) * (cellSize + kGap),
                      cellSize, cellSize};
        SDL_Surface* picture = IMG_Load(files[i].c_str());
        if (picture == nullptr || picture->w == 0 || picture->h == 0) {
            std::fprintf(stderr, "error: cannot load %s: %s\n", files[i].c_str(), IMG_GetError());
            SDL_FillRect(sheet, &cell, SDL_MapRGB(sheet->format, 220, 0, 0));
            ++failures;
            if (picture != nullptr) SDL_FreeSurface(picture);
            continue;
        }
        fillCheckerboard(sheet, cell);
        drawFitted(sheet, picture, cell);
        SDL_FreeSurface(picture);
    }

    if (IMG_SavePNG(sheet, outPath.c_str()) != 0) {
        std::fprintf(stderr, "error: cannot write %s: %s\n", outPath.c_str(), IMG_GetError());
        failures = std::max(failures, 1);
    }
    SDL_FreeSurface(sheet);
    IMG_Quit();
    SDL_Quit();
    std::printf("%d file(s), %d failed, sheet %s\n", count, failures, outPath.c_str());
    return failures == 0 ? 0 : 1;
}
