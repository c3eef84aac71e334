#include "ContactSheet.h"

#include <algorithm>
#include <cctype>

namespace art {

namespace {

const Rgba kBackground{92, 96, 108, 255};
const Rgba kBox{40, 42, 50, 255};
const Rgba kGrid{58, 61, 72, 255};
const Rgba kLabel{236, 236, 200, 255};
const Rgba kTitle{255, 220, 120, 255};

constexpr int kWidth = 1600, kMargin = 16, kGap = 14, kSpriteScale = 4, kSheetScale = 3;

std::string glyphName(char c) {
    if (std::isdigit(static_cast<unsigned char>(c))) return std::string("font_") + c;
    if (std::isalpha(static_cast<unsigned char>(c)))
        return std::string("font_") + char(std::toupper(static_cast<unsigned char>(c)));
    switch (c) {
        case '!': return "font_bang";
        case '.': return "font_dot";
        case '*': return "font_star";
        case '-': return "font_dash";
        case '+': return "font_plus";
        default: return "font_fallback";
    }
}

Picture cut(const Picture& sheet, const SheetEntry& e) {
    Picture p(e.name, e.pixelW(), e.pixelH());
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) p.at(x, y) = sheet.at(e.pixelX() + x, e.pixelY() + y);
    return p;
}

void fill(Picture& dst, int x0, int y0, int w, int h, Rgba c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) dst.set(x, y, c);
}

// Draws `pic` with its colours multiplied by `tint`.
void blitTinted(Picture& dst, const Picture& pic, int x0, int y0, int scale, Rgba tint) {
    Picture t = pic;
    for (Rgba& p : t.px) {
        p.r = uint8_t(p.r * tint.r / 255);
        p.g = uint8_t(p.g * tint.g / 255);
        p.b = uint8_t(p.b * tint.b / 255);
    }
    blit(dst, t, x0, y0, false, false, scale);
}

class Writer {
public:
    Writer(const ArtBook& book) : book_(book) {}
    // Draws text in the sheet font; '_' and ' ' leave a gap. Returns the width drawn.
    int text(Picture& dst, const std::string& s, int x, int y, int scale, Rgba colour) const {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == ' ' || s[i] == '_') continue;
            const SheetEntry* e = findEntry(book_.map, glyphName(s[i]));
            if (e) blitTinted(dst, cut(book_.sheet, *e), x + int(i) * 8 * scale, y, scale, colour);
        }
        return int(s.size()) * 8 * scale;
    }

private:
    const ArtBook& book_;
};

// Lays out labelled pictures left to right, wrapping at the page width.
class Flow {
public:
    Flow(Picture& page, const Writer& w, int y) : page_(page), w_(w), y_(y) {}
    void add(const std::string& label, const Picture& pic, int scale, Rgba backdrop = kBox) {
        int pw = pic.w * scale, ph = pic.h * scale;
        int width = std::max(pw, int(label.size()) * 8);
        if (x_ + width > kWidth - kMargin) newRow();
        w_.text(page_, label, x_, y_, 1, kLabel);
        fill(page_, x_, y_ + 10, pw, ph, backdrop);
        blit(page_, pic, x_, y_ + 10, false, false, scale);
        x_ += width + kGap;
        rowH_ = std::max(rowH_, ph + 10);
    }
    int finish() {
        newRow();
        return y_;
    }

private:
    void newRow() {
        if (rowH_ > 0) y_ += rowH_ + kGap;
        x_ = kMargin;
        rowH_ = 0;
    }
    Picture& page_;
    const Writer& w_;
    int x_ = kMargin, y_, rowH_ = 0;
};

}  // namespace

Picture buildContactSheet(const ArtBook& book) {
    Picture page("contact", kWidth, 8000);
    fill(page, 0, 0, page.w, page.h, kBackground);
    Writer writer(book);
    int y = kMargin;
    writer.text(page, "QUORVANT PICTURES", kMargin, y, 3, kTitle);
    y += 24 + kGap;

    writer.text(page, "SHEET PICTURES X4", kMargin, y, 2, kTitle);
    Flow sprites(page, writer, y + 16 + kGap);
    for (const SheetEntry& e : book.map) sprites.add(e.name, cut(book.sheet, e), kSpriteScale);
    y = sprites.finish();

    writer.text(page, "EDITOR ICONS X4 - LOGO X2 - OVERLAY", kMargin, y, 2, kTitle);
    Flow others(page, writer, y + 16 + kGap);
    for (const auto& [name, pic] : book.iconSources.pictures)
        if (pic.placed) others.add(name, pic, kSpriteScale);
    others.add("glimmerfax", book.logo, 2, Rgba{255, 255, 255, 255});
    Picture overlayOnGrey("overlay", book.overlay.w, book.overlay.h);
    fill(overlayOnGrey, 0, 0, overlayOnGrey.w, overlayOnGrey.h, Rgba{150, 150, 150, 255});
    for (size_t i = 0; i < overlayOnGrey.px.size(); ++i) {
        Rgba& d = overlayOnGrey.px[i];
        const Rgba& s = book.overlay.px[i];
        d.r = d.g = d.b = uint8_t(d.r * (255 - s.a) / 255);
    }
    others.add("overlay", overlayOnGrey, 1);
    y = others.finish();

    writer.text(page, "WHOLE SHEET X3", kMargin, y, 2, kTitle);
    y += 16 + kGap;
    const int side = kSheetPixels * kSheetScale;
    fill(page, kMargin, y, side, side, kBox);
    for (int i = 0; i <= kSheetCells; ++i) {
        int o = i * kCellPixels * kSheetScale;
        fill(page, kMargin + o, y, 1, side, kGrid);
        fill(page, kMargin, y + o, side, 1, kGrid);
    }
    blit(page, book.sheet, kMargin, y, false, false, kSheetScale);
    y += side + kMargin;

    Picture out("contact", kWidth, y);
    for (int row = 0; row < y; ++row)
        for (int x = 0; x < kWidth; ++x) out.at(x, row) = page.at(x, row);
    return out;
}

Picture buildPreview(const ArtBook& book, const std::vector<std::string>& names, int scale) {
    Picture page("preview", kWidth, 4000);
    fill(page, 0, 0, page.w, page.h, kBackground);
    Writer writer(book);
    Flow flow(page, writer, kMargin);
    for (const std::string& n : names)
        if (const SheetEntry* e = findEntry(book.map, n)) flow.add(n, cut(book.sheet, *e), scale);
    int h = flow.finish();
    Picture out("preview", kWidth, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < kWidth; ++x) out.at(x, y) = page.at(x, y);
    return out;
}

}  // namespace art
