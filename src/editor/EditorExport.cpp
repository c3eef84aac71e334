// The image export: the whole world drawn at one sheet cell per tile into a PNG file.
#include <cstdio>
#include <memory>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "editor/Editor.h"
#include "media/GLtexture.h"
#include "world/LevelData.h"

void Editor::exportImage() {
    if (!hasWindow()) {
        // Render targets need the graphics that only a windowed run has.
        std::printf("The image export needs a window.\n");
        return;
    }
    dialogs.message("This requires the use of RenderBuffers, which aren't support on all graphics cards.");
    {
        sf::RenderTexture probe;
        if (!probe.create(1, 1)) {
            dialogs.message("Your graphics card isn't supported. Sorry. :(");
            return;
        }
    }
    if (!dialogs.yesNo("If your world is big, this may take a while.\n\nWould you like to continue?")) {
        return;
    }
    FileDialogResult chosen = dialogs.save("PNG files", "png");
    if (chosen.cancelled) return;
    if (renderWorldImage(chosen.path)) {
        dialogs.message("Finished! File saved to:\n\n" + chosen.path);
    }
}

bool Editor::renderWorldImage(const std::string& path) {
    const int savedX = scrollX, savedY = scrollY, savedTop = topOffset;
    scrollX = scrollY = topOffset = 0;
    LevelData* w = world();
    const unsigned int W = w->getoptimalwidth(), H = w->getoptimalheight();
    // The picture can be as large as 8192 x 4096 pixels: kept off the stack.
    auto canvas = std::make_unique<sf::RenderTexture>();
    bool written = false;
    if (!canvas->create(W * 8, H * 8)) {
        dialogs.message("Failed to create a renderbuffer with the dimensions:\n" +
                        std::to_string(W * 8) + " x " + std::to_string(H * 8) + " pixels.");
    } else {
        sf::RenderTarget* previous = target;
        target = canvas.get();
        canvas->clear(sf::Color::Black);
        drawTiles(0, 0, static_cast<int>(W), static_cast<int>(H), 1, *canvas, true);
        for (unsigned int i = 0; i < w->getTriggerNumber(); ++i) {
            Trigger t = w->getTriggerAtPosition(i);
            drawTrigger(t.x1 * 8, t.y1 * 8, t.x2 * 8, t.y2 * 8, 1, *canvas);
        }
        // display() finishes the drawing the right way up: row 0 of the world is the top row.
        canvas->display();
        sf::Image image = canvas->getTexture().copyToImage();
        written = image.saveToFile(path);
        // A failed write is said so, never reported as finished.
        if (!written) dialogs.message("Failed to save the image to:\n\n" + path);
        target = previous;
    }
    scrollX = savedX;
    scrollY = savedY;
    topOffset = savedTop;
    tileSprite.setScale(2, 2);
    return written;
}
