// The image export: the whole world drawn at one sheet cell per tile into a PNG file. The tool
// bar's export draws a band of columns per frame and shows its progress, so the window stays
// responsive (and Escape stops it); the picture is written once every column is drawn.
#include <algorithm>
#include <chrono>
#include <future>
#include <cstdio>
#include <memory>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "media/GLtexture.h"
#include "world/LevelData.h"

void Editor::exportImage() {
    if (!hasWindow()) {
        // Render targets need the graphics that only a windowed run has.
        std::printf("The image export needs a window.\n");
        return;
    }
    if (exportJob) return;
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
    // The world waits while the export runs: nothing can change it until the picture is done.
    if (startExport(chosen.path)) modal = MODAL_EXPORT;
}

bool Editor::startExport(const std::string& path) {
    commitEdit();
    LevelData* w = world();
    auto job = std::make_unique<ExportJob>();
    job->path = path;
    job->width = static_cast<int>(w->getoptimalwidth());
    job->height = static_cast<int>(w->getoptimalheight());
    // The picture can be as large as 8192 x 4096 pixels: kept off the stack.
    job->canvas = std::make_unique<sf::RenderTexture>();
    if (!job->canvas->create(job->width * 8, job->height * 8)) {
        dialogs.message("Failed to create a renderbuffer with the dimensions:\n" + std::to_string(job->width * 8) +
                        " x " + std::to_string(job->height * 8) + " pixels.");
        return false;
    }
    job->canvas->clear(sf::Color::Black);
    exportJob = std::move(job);
    return true;
}

float Editor::exportProgress() const {
    if (!exportJob || exportJob->width == 0) return 0;
    return static_cast<float>(exportJob->nextColumn) / exportJob->width;
}

bool Editor::exportStep(int budgetMs, bool& written) {
    written = false;
    if (!exportJob) return true;
    ExportJob& job = *exportJob;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs);
    // Bands of 16 columns until the frame's time is spent; at least one band per step.
    while (!job.saving.valid() && job.nextColumn < job.width) {
        const int end = std::min(job.width, job.nextColumn + 16);
        drawTileRange(job.nextColumn, 0, end, job.height, 1, *job.canvas, {0, 0}, 0);
        job.nextColumn = end;
        // The graphics driver draws later unless told to finish: waiting here makes the
        // frame's time budget measure the drawing itself.
        job.canvas->setActive(true);
        glFinish();
        if (std::chrono::steady_clock::now() >= until) break;
    }
    const int tenth = job.nextColumn * 10 / job.width;
    if (tenth > job.reportedTenth) {
        job.reportedTenth = tenth;
        std::printf("Exporting the world image: %i%%\n", tenth * 10);
    }
    tileSprite.setScale(2, 2);
    if (job.nextColumn < job.width) return false;
    if (job.saving.valid()) {
        // The picture is being encoded beside the main loop; the window goes on meanwhile.
        if (job.saving.wait_for(std::chrono::milliseconds(budgetMs)) != std::future_status::ready) return false;
        return finishExport(written);
    }

    LevelData* w = world();
    drawPlayerStart(1, *job.canvas, {0, 0}, 0);
    for (unsigned int i = 0; i < w->getTriggerNumber(); ++i) {
        Trigger t = w->getTriggerAtPosition(i);
        drawTriggerAt(t.x1 * 8, t.y1 * 8, t.x2 * 8, t.y2 * 8, 1, *job.canvas, {0, 0}, 0);
    }
    tileSprite.setScale(2, 2);
    // display() finishes the drawing the right way up: row 0 of the world is the top row.
    job.canvas->display();
    auto image = std::make_shared<sf::Image>(job.canvas->getTexture().copyToImage());
    job.canvas.reset();
    const std::string path = job.path;
    job.saving = std::async(std::launch::async, [image, path] { return image->saveToFile(path); });
    return false;
}

bool Editor::finishExport(bool& written) {
    written = exportJob->saving.get();
    const std::string path = exportJob->path;
    exportJob.reset();
    if (modal == MODAL_EXPORT) modal = MODAL_NONE;
    // A failed write is said so, never reported as finished.
    if (!written) {
        dialogs.message("Failed to save the image to:\n\n" + path + "\n\n" +
                        EditorFiles::folderProblem(path, "The picture could not be written there."));
    }
    return true;
}

void Editor::cancelExport() {
    if (!exportJob) return;
    // A picture already being written is let finish; only the drawing can be stopped.
    if (exportJob->saving.valid()) return;
    exportJob.reset();
    tileSprite.setScale(2, 2);
    if (modal == MODAL_EXPORT) modal = MODAL_NONE;
    std::printf("The image export was stopped; nothing was written.\n");
}

bool Editor::renderWorldImage(const std::string& path) {
    if (!startExport(path)) return false;
    bool written = false;
    while (!exportStep(1000, written)) {
    }
    return written;
}

void Editor::exportFrame() {
    if (!exportJob) return;
    bool written = false;
    const std::string path = exportJob->path;
    // About two thirds of a frame at 30 frames a second, so the window keeps up.
    if (exportStep(20, written) && written) dialogs.message("Finished! File saved to:\n\n" + path);
}

void Editor::drawExportProgress() {
    const float W = WINDOW_WIDTH, H = WINDOW_HEIGHT;
    const float left = W / 2 - 200, top = H / 2 - 40;
    target->draw(sfShapeRectangle(left, top, 400, 80, sf::Color::Black, 2, sf::Color::White));
    const int percent = static_cast<int>(exportProgress() * 100);
    const bool writing = exportJob->saving.valid();
    drawText(writing ? std::string("Writing the picture...")
                     : "Exporting the world image: " + std::to_string(percent) + "%",
             W / 2, top + 18, 16, sf::Color::White, true);
    target->draw(sfShapeRectangle(left + 20, top + 40, 360, 14, sf::Color(40, 40, 40), 1, sf::Color::White));
    target->draw(sfShapeRectangle(left + 20, top + 40, 360 * exportProgress(), 14, sf::Color(0, 200, 0), 0,
                                  sf::Color::Transparent));
    if (!writing) drawText("Escape stops it", W / 2, top + 68, 12, sf::Color(200, 200, 200), true);
}
