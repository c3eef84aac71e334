// The image export: the whole world drawn at one sheet cell per tile into a PNG file. It draws
// and writes a band of tile rows at a time, so the whole picture is never in memory; the tool
// bar's export spreads the bands over frames and shows its progress, so the window stays
// responsive (and Escape stops it, leaving no file).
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

bool Editor::startExport(const std::string& path, int bandRows) {
    commitEdit();
    LevelData* w = world();
    auto job = std::make_unique<ExportJob>();
    job->path = path;
    job->width = static_cast<int>(w->getoptimalwidth());
    job->height = static_cast<int>(w->getoptimalheight());
    job->bandRows = std::max(1, std::min(bandRows, job->height));
    // The file first: a folder that takes no file is said before any drawing.
    job->png = std::make_shared<PngRowWriter>();
    if (!job->png->open(path, job->width * 8, job->height * 8)) {
        dialogs.message("Failed to save the image to:\n\n" + path + "\n\n" +
                        EditorFiles::folderProblem(path, "The picture could not be written there."));
        return false;
    }
    // One band of the picture (at most 8,192 x 128 pixels) instead of all of it (8,192 x 4,096).
    job->band = std::make_unique<sf::RenderTexture>();
    if (!job->band->create(job->width * 8, job->bandRows * 8)) {
        dialogs.message("Failed to create a renderbuffer with the dimensions:\n" + std::to_string(job->width * 8) +
                        " x " + std::to_string(job->bandRows * 8) + " pixels.");
        return false;
    }
    job->band->clear(sf::Color::Black);
    exportJob = std::move(job);
    return true;
}

int Editor::exportBandHeight() const {
    return std::min(exportJob->bandRows, exportJob->height - exportJob->bandTop);
}

float Editor::exportProgress() const {
    if (!exportJob || exportJob->height == 0) return 0;
    const ExportJob& job = *exportJob;
    if (job.bandTop >= job.height) return 1;
    // Half of a band's share for drawing it, half for writing it.
    const int rows = exportBandHeight();
    const float within = job.pixels ? 0.5f + 0.5f * job.nextPixelRow / (rows * 8)
                                    : 0.5f * job.nextColumn / job.width;
    return (job.bandTop + rows * within) / job.height;
}

void Editor::drawExportColumns() {
    ExportJob& job = *exportJob;
    const sf::Vector2i origin(0, job.bandTop);
    if (job.nextColumn < job.width) {
        const int end = std::min(job.width, job.nextColumn + 128);
        drawTileRange(job.nextColumn, 0, end, exportBandHeight(), 1, *job.band, origin, 0);
        job.nextColumn = end;
        // The graphics driver draws later unless told to finish: waiting here makes the
        // frame's time budget measure the drawing itself.
        job.band->setActive(true);
        glFinish();
        return;
    }
    // The player start and the triggers over the band's tiles; what lies outside the band is cut
    // off here and drawn with the band it falls in.
    LevelData* w = world();
    drawPlayerStart(1, *job.band, origin, 0);
    for (unsigned int i = 0; i < w->getTriggerNumber(); ++i) {
        Trigger t = w->getTriggerAtPosition(i);
        drawTriggerAt(t.x1 * 8, t.y1 * 8, t.x2 * 8, t.y2 * 8, 1, *job.band, origin, 0);
    }
    // display() finishes the drawing the right way up: the band's top row comes first.
    job.band->display();
    job.pixels = std::make_unique<sf::Image>(job.band->getTexture().copyToImage());
    job.nextPixelRow = 0;
}

void Editor::writeExportRows(std::chrono::steady_clock::time_point until) {
    ExportJob& job = *exportJob;
    const int rows = exportBandHeight() * 8;
    const std::size_t stride = static_cast<std::size_t>(job.width) * 8 * 4;
    const sf::Uint8* pixels = job.pixels->getPixelsPtr();
    while (job.nextPixelRow < rows) {
        if (!job.png->writeRow(pixels + stride * job.nextPixelRow)) {
            // The file failed (a full disk): nothing more is drawn, and completing it says so.
            job.pixels.reset();
            job.bandTop = job.height;
            return;
        }
        ++job.nextPixelRow;
        if (std::chrono::steady_clock::now() >= until) return;
    }
    job.pixels.reset();
    job.bandTop += job.bandRows;
    job.nextColumn = 0;
    job.band->clear(sf::Color::Black);
}

bool Editor::exportStep(int budgetMs, bool& written) {
    written = false;
    if (!exportJob) return true;
    ExportJob& job = *exportJob;
    if (job.saving.valid()) {
        // The file is being completed beside the main loop; the window goes on meanwhile.
        if (job.saving.wait_for(std::chrono::milliseconds(budgetMs)) != std::future_status::ready) return false;
        return finishExport(written);
    }
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::milliseconds(budgetMs);
    // Drawing and writing until the frame's time is spent: at least one piece per step, and no
    // further drawing piece that took longer last time than the time left.
    for (bool first = true;; first = false) {
        const auto now = Clock::now();
        if (!first && now >= until) break;
        if (job.pixels) {
            writeExportRows(until);
        } else if (job.bandTop < job.height) {
            Clock::duration& usual = job.nextColumn < job.width ? job.drawTime : job.copyTime;
            if (!first && now + usual > until) break;
            drawExportColumns();
            usual = Clock::now() - now;
        } else {
            std::shared_ptr<PngRowWriter> png = job.png;
            job.band.reset();
            job.saving = std::async(std::launch::async, [png] { return png->finish(); });
            break;
        }
    }
    const int tenth = static_cast<int>(exportProgress() * 10);
    if (tenth > job.reportedTenth) {
        job.reportedTenth = tenth;
        std::printf("Exporting the world image: %i%%\n", tenth * 10);
    }
    tileSprite.setScale(2, 2);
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
    exportJob.reset();  // the unfinished file goes with it
    tileSprite.setScale(2, 2);
    if (modal == MODAL_EXPORT) modal = MODAL_NONE;
    std::printf("The image export was stopped; nothing was written.\n");
}

bool Editor::renderWorldImage(const std::string& path, int bandRows) {
    if (!startExport(path, bandRows)) return false;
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
