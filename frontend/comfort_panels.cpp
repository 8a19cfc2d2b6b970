#include "frontend/comfort.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "frontend/detail/comfort_drawing.hpp"

// The comfort layer's panels: the settings with their rows, the log of lines, the hint in its tiers.

namespace ts {

namespace comfort_drawing {

PanelSizes panel_sizes(const Letterbox& box, int text_size)
{
    const float u = std::max(box.pixel_ratio, static_cast<float>(box.height) / 390);
    return {std::round(kFingerSize * u), std::round(kFingerGap * u), 16 * u * static_cast<float>(text_size) / 100};
}

PanelLayout settings_layout(const Letterbox& box, const Rect& output, int text_size, bool desktop, bool languages)
{
    const PanelSizes z = panel_sizes(box, text_size);
    const float c = z.control, g = z.gap;
    PanelLayout l;
    const int shown = kRows - (desktop ? 0 : 1) - (languages ? 0 : 1);
    // Two columns of rows, or three where two would stand taller than a phone held sideways.
    const int columns = shown > 10 ? 3 : 2;
    const int per_column = (shown + columns - 1) / columns;
    const float room = output.h - 2 * g, fixed = 2 * g + c;
    auto row_height = [&](float px) { return std::max(c, 2 * line_of(px)) + g; };
    l.text = z.text;
    while (l.text > kSmallestFont && fixed + static_cast<float>(per_column) * row_height(l.text) > room)
        l.text = std::max(static_cast<float>(kSmallestFont), l.text - 0.5f);
    const float rh = row_height(l.text);
    const float pw = std::min(output.w - 2 * g, std::round(860 * c / kFingerSize));
    const float ph = fixed + static_cast<float>(per_column) * rh;
    l.panel = {output.x + std::round((output.w - pw) / 2), output.y + std::round((output.h - ph) / 2), pw, ph};
    const float close_w = 2 * c + g;
    l.close = {l.panel.x + pw - g - close_w, l.panel.y + g, close_w, c};
    l.title = {l.panel.x + g + close_w + g, l.panel.y + g, pw - 2 * (close_w + 2 * g), c};
    // The columns 3 gaps apart.
    const float cw = (pw - static_cast<float>(3 * columns - 1) * g) / static_cast<float>(columns),
                value_w = std::round(std::min(3.2f * l.text, columns > 2 ? 0.2f * cw : 3.2f * l.text));
    int n = 0;
    for (int r = 0; r < kRows; ++r) {
        if ((r == Fullscreen && !desktop) || (r == LanguageRow && !languages))
            continue;
        const float x = l.panel.x + g + static_cast<float>(n / per_column) * (cw + 3 * g);
        const float y = l.panel.y + 2 * g + c + static_cast<float>(n % per_column) * rh, by = y + (rh - g - c) / 2;
        PanelLayout::Place& p = l.rows[static_cast<std::size_t>(n++)];
        p.row = r;
        p.plus = {x + cw - c, by, c, c};
        p.minus = {p.plus.x - g - c, by, c, c};
        // A language's own name takes more room than a percentage, within a third of a narrow column.
        const float w =
            r == LanguageRow ? std::round(std::min(5.5f * l.text, columns > 2 ? 0.26f * cw : 5.5f * l.text)) : value_w;
        p.value = {p.minus.x - g - w, y, w, rh - g};
        p.name = {x, y, p.value.x - g - x, rh - g};
    }
    l.count = n;
    return l;
}

LogLayout log_layout(const Letterbox& box, const Rect& output, int text_size)
{
    const PanelSizes z = panel_sizes(box, text_size);
    const float c = z.control, g = z.gap;
    LogLayout l;
    l.text = z.text;
    const float pw = std::min(output.w - 2 * g, std::round(760 * c / kFingerSize)), ph = output.h - 2 * g;
    l.panel = {output.x + std::round((output.w - pw) / 2), output.y + g, pw, ph};
    const float close_w = 2 * c + g;
    l.close = {l.panel.x + pw - g - close_w, l.panel.y + g, close_w, c};
    l.title = {l.panel.x + g + close_w + g, l.panel.y + g, pw - 2 * (close_w + 2 * g), c};
    l.lines = {l.panel.x + 2 * g, l.panel.y + 2 * g + c, pw - 4 * g, ph - 3 * g - c};
    return l;
}

Rect more_button(const LogLayout& l)
{
    const float h = l.close.h, w = std::min(l.lines.w, 4 * l.close.w);
    return {l.lines.x + (l.lines.w - w) / 2, l.panel.y + l.panel.h - h - (l.close.y - l.panel.y), w, h};
}

void placed_text(std::vector<DrawItem>& items, std::string_view words, const Rect& at, float px, std::uint32_t color,
                 TextMeasure* measure, bool from_left)
{
    int size = std::clamp(static_cast<int>(std::lround(px)), kSmallestFont, kLargestFont);
    float x = at.x + at.w / 2;
    if (measure) {
        size = fit_text(words, size, at.w, at.h, *measure);
        if (from_left)
            x = at.x + static_cast<float>(text_extent(words, size, static_cast<int>(at.w), *measure).width) / 2;
    }
    text(items, words, x, at.y + at.h / 2, static_cast<float>(size), color, at.w);
}

void panel_frame(std::vector<DrawItem>& items, const Letterbox& box, const Rect& output, const Rect& panel,
                 std::string_view title, const Rect& title_at, float title_px, const Rect* close, float text_px,
                 TextMeasure* measure, std::string_view close_word)
{
    const float H = static_cast<float>(box.height);
    fill(items, DrawItem::Kind::Rect, output, 0, 0.45f);
    fill(items, DrawItem::Kind::Rect, panel, kDark, 0.97f);
    outline(items, panel, std::max(1.0f, std::round(H / 360)), kGlow, 0.8f);
    placed_text(items, title, title_at, title_px, kGlow, measure);
    if (close) {
        fill(items, DrawItem::Kind::Rect, *close, 0x2a3038, 1);
        placed_text(items, close_word, *close, text_px, kLight, measure);
    }
}

} // namespace comfort_drawing

using namespace comfort_drawing;

void Comfort::change(int row, int step)
{
    auto volume = [&](int& v) { v = std::clamp(v + 10 * step, 0, 100); };
    switch (row) {
    case Music:
        volume(settings_.music);
        break;
    case Effects:
        volume(settings_.effects);
        break;
    case Ambience:
        volume(settings_.ambience);
        break;
    case Mute:
        settings_.muted = !settings_.muted;
        break;
    case TextSize:
        settings_.text_size = std::clamp(settings_.text_size + 25 * step, kMinTextSize, kMaxTextSize);
        break;
    case FastForward:
        settings_.fast_forward = std::clamp(step > 0 ? settings_.fast_forward * 2 : settings_.fast_forward / 2,
                                            kMinFastForward, kMaxFastForward);
        break;
    case RevealRow:
        settings_.reveal = !settings_.reveal;
        break;
    case ReducedMotion:
        settings_.reduced_motion = !settings_.reduced_motion;
        break;
    case Fullscreen:
        settings_.fullscreen = !settings_.fullscreen;
        break;
    case LanguageRow: {
        if (languages_.size() < 2)
            return;
        // The next language of the content's list, round; from the one that runs when none is chosen yet.
        const std::string& now = language_shown();
        std::size_t i = 0;
        while (i < languages_.size() && languages_[i].first != now)
            ++i;
        const auto n = static_cast<int>(languages_.size());
        const int next = ((i == languages_.size() ? 0 : static_cast<int>(i)) + step % n + n) % n;
        settings_.language = languages_[static_cast<std::size_t>(next)].first;
        break;
    }
    case HighContrast:
        settings_.high_contrast = !settings_.high_contrast;
        break;
    case Captions:
        settings_.captions = !settings_.captions;
        break;
    case SwitchScan:
        settings_.switch_scan = !settings_.switch_scan;
        break;
    default:
        return;
    }
    changed_ = true;
}

bool Comfort::toggle_on(int row) const
{
    switch (row) {
    case Mute:
        return settings_.muted;
    case RevealRow:
        return settings_.reveal;
    case ReducedMotion:
        return settings_.reduced_motion;
    case Fullscreen:
        return settings_.fullscreen;
    case HighContrast:
        return settings_.high_contrast;
    case Captions:
        return settings_.captions;
    case SwitchScan:
        return settings_.switch_scan;
    default:
        return false;
    }
}

void Comfort::show_tier(std::size_t tier)
{
    // Each tier shown is logged, as every line the player is shown.
    if (!hint_here_ || tier >= hint_here_->tiers.size())
        return;
    hint_tiers_ = tier + 1;
    log_.add(std::string(word("Hint")) + ": " + hint_here_->tiers[tier]);
}

void Comfort::draw_hint(const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const
{
    const LogLayout l = log_layout(box, output_, settings_.text_size);
    panel_frame(items, box, output_, l.panel, word("Hint"), l.title, l.text * 1.1f, &l.close, l.text, measure,
                word("Close"));
    if (!hint_here_) {
        placed_text(items, word("Nothing to add here"), {l.lines.x, l.lines.y, l.lines.w, line_of(l.text) * 2}, l.text,
                    kLight, measure);
        return;
    }
    // The tiers shown so far, a nudge first, each in the room its wrapped words need, above the More button.
    const Rect more = more_button(l);
    const float space = std::round(l.text * 0.6f), bottom = more.y - space;
    float y = l.lines.y;
    for (std::size_t i = 0; i < hint_tiers_; ++i) {
        const std::string& tier = hint_here_->tiers[i];
        const int px = std::clamp(static_cast<int>(std::lround(l.text)), kSmallestFont, kLargestFont);
        float h = 2 * line_of(l.text);
        if (measure)
            h = static_cast<float>(text_extent(tier, px, static_cast<int>(l.lines.w), *measure).height);
        const Rect at{l.lines.x, y, l.lines.w, std::max(line_of(l.text), std::min(h, bottom - y))};
        placed_text(items, tier, at, l.text, i + 1 == hint_tiers_ ? kLight : 0xa0a8b0, measure);
        y += at.h + space;
    }
    if (hint_tiers_ < hint_here_->tiers.size()) {
        fill(items, DrawItem::Kind::Rect, more, 0x2a3038, 1);
        placed_text(items, word(hint_tiers_ + 1 == hint_here_->tiers.size() ? "Show the answer" : "More"), more, l.text,
                    kLight, measure);
    }
}

void Comfort::draw_panel(const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const
{
    const PanelLayout l = settings_layout(box, output_, settings_.text_size, desktop_, languages_.size() >= 2);
    // Its close button is one of the placed controls, drawn with the others below.
    panel_frame(items, box, output_, l.panel, word("Settings"), l.title, l.text * 1.25f, nullptr, l.text, measure);
    for (int i = 0; i < l.count; ++i) {
        const PanelLayout::Place& p = l.rows[static_cast<std::size_t>(i)];
        placed_text(items, word(kRowNames[p.row]), p.name, l.text, kLight, measure, true);
        std::string value;
        switch (p.row) {
        case Music:
            value = std::to_string(settings_.music) + "%";
            break;
        case Effects:
            value = std::to_string(settings_.effects) + "%";
            break;
        case Ambience:
            value = std::to_string(settings_.ambience) + "%";
            break;
        case TextSize:
            value = std::to_string(settings_.text_size) + "%";
            break;
        case FastForward:
            value = std::to_string(settings_.fast_forward) + "\u00D7";
            break;
        case LanguageRow:
            for (const auto& [code, name] : languages_)
                if (code == language_shown())
                    value = name;
            break;
        default:
            break; // a toggle shows its state on its button
        }
        if (!value.empty())
            placed_text(items, texts_.emplace_back(value), p.value, l.text, kGlow, measure);
    }
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        const Rect& b = rects_[i];
        const Placed& p = placed_[i];
        std::string_view label;
        bool on = false;
        float px = l.text;
        switch (p.control) {
        case Control::Minus:
            label = "\u2212";
            px = std::max(px, b.h * 0.5f);
            break;
        case Control::Plus:
            label = "+";
            px = std::max(px, b.h * 0.5f);
            break;
        case Control::Toggle: {
            on = toggle_on(p.row);
            label = word(on ? "On" : "Off");
            break;
        }
        case Control::Close:
            label = word("Close");
            break;
        default:
            continue;
        }
        fill(items, DrawItem::Kind::Rect, b, on ? kGlow : 0x2a3038, 1);
        placed_text(items, label, b, px, on ? kDark : kLight, measure);
    }
}

void Comfort::draw_log(const Letterbox& box, std::vector<DrawItem>& items, TextMeasure* measure) const
{
    const LogLayout l = log_layout(box, output_, settings_.text_size);
    panel_frame(items, box, output_, l.panel, word("Last lines (newest first)"), l.title, l.text * 1.1f, &l.close,
                l.text, measure, word("Close"));
    if (log_.lines().empty()) {
        placed_text(items, word("Nothing said yet"), {l.lines.x, l.lines.y, l.lines.w, line_of(l.text) * 2}, l.text,
                    kLight, measure);
        return;
    }
    // Each line takes the room its wrapped words need, down the panel while they fit; the newest always shows,
    // made smaller where it alone would not fit.
    const float space = std::round(l.text * 0.6f);
    float y = l.lines.y;
    for (const std::string& line : log_.lines()) {
        const float left = l.lines.y + l.lines.h - y;
        const int px = std::clamp(static_cast<int>(std::lround(l.text)), kSmallestFont, kLargestFont);
        float h = line_of(l.text);
        if (measure)
            h = static_cast<float>(text_extent(line, px, static_cast<int>(l.lines.w), *measure).height);
        if (h > left && y > l.lines.y)
            break;
        const Rect at{l.lines.x, y, l.lines.w, std::min(h, left)};
        placed_text(items, line, at, l.text, kLight, measure);
        y += at.h + space;
    }
}

} // namespace ts
