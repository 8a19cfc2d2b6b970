// What a phone player meets on the demo's screens at 844 x 390 CSS pixels: every control the front end adds is
// a fingertip wide and a finger's slip away from the next, and at every text size the settings offer every text
// of the menus, the settings panel and the log stays inside the button or panel it is written on.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run/engine.hpp"
#include "frontend/comfort.hpp"
#include "frontend/draw_list.hpp"
#include "frontend/frame.hpp"
#include "frontend/language.hpp"
#include "frontend/pause_button.hpp"
#include "frontend/runner.hpp"
#include "frontend/script.hpp"
#include "frontend/settings.hpp"
#include "frontend/startup.hpp"

namespace {

constexpr int kCssW = 844, kCssH = 390;

// Every character three fifths as wide as the pixel size, about what the front ends' font gives.
class FixedMeasure : public ts::TextMeasure {
public:
    int width(std::string_view text, int px) override
    {
        int chars = 0;
        for (unsigned char c : text)
            chars += (c & 0xc0) != 0x80;
        return chars * px * 3 / 5;
    }
};

// The demo played by its walkthrough up to a moment, with a comfort layer that saw every frame (its log).
struct Moment {
    const char* name;
    int walkthrough_lines;           // how much of the walkthrough leads there
    const char* then;                // and what the player does after
    std::vector<std::string> opened; // the panels open on it: "", "settings", "log"
    const char* language = "en";     // the demo's texts, and the settings' language row, in this language
};

const Moment kMoments[] = {
    {"main menu", 8, "run 1\n", {"", "settings"}},
    {"pause menu", 26, "key back\nrun 1\n", {"", "settings", "log"}},
    {"a room", 26, "", {""}},
    {"a cutscene", 14, "run 2\n", {""}},
    {"main menu in German", 8, "run 1\n", {"", "settings"}, "de"},
    {"pause menu in German", 26, "key back\nrun 1\n", {"", "settings", "log"}, "de"},
};

class DemoMoment {
public:
    explicit DemoMoment(const Moment& m)
    {
        opened_ = ts::open_content(TAPSTAGE_DEMO_DIR);
        if (!opened_.content || !opened_.content->set_language(m.language))
            return;
        comfort.offer_languages(ts::language_names(*opened_.content), m.language);
        comfort.use_words(&opened_.content->texts());
        std::ifstream in(std::string(TAPSTAGE_DEMO_DIR) + "/walkthrough.script");
        std::string text, line;
        for (int i = 0; i < m.walkthrough_lines && std::getline(in, line); ++i)
            text += line + "\n";
        script_ = ts::parse_script(text + m.then);
        ts::RunnerOptions options;
        options.after_frame = [this](ts::Engine& e) { comfort.after_frame(e, 1.0 / 60); };
        player_ = std::make_unique<ts::ScriptPlayer>(*opened_.content, script_, options, out_, out_);
        while (!player_->advance(1000)) {
        }
    }
    bool ok() const { return player_ && player_->failed() == 0 && script_.errors.empty(); }
    std::string said() const { return out_.str(); }
    ts::Engine& engine() { return player_->engine(); }

    ts::Comfort comfort{ts::Settings{}, false};

private:
    ts::OpenedContent opened_;
    ts::Script script_;
    std::ostringstream out_;
    std::unique_ptr<ts::ScriptPlayer> player_;
};

// The phone's output at its device scale, and at one output pixel to a CSS pixel.
ts::Letterbox phone_box(const ts::Engine& e, float ratio)
{
    return ts::Letterbox::fit(e.screen_width(), e.screen_height(), static_cast<int>(kCssW * ratio),
                              static_cast<int>(kCssH * ratio), ratio);
}

// Opens `panel` on the moment's comfort layer (placed for `box`) and places it again.
void open(DemoMoment& m, const std::string& panel, const ts::Letterbox& box)
{
    ts::Comfort& c = m.comfort;
    const int w = box.x * 2 + box.width, h = box.y * 2 + box.height;
    c.place(m.engine(), box, w, h);
    if (c.panel_open())
        c.toggle_panel();
    if (c.log_open())
        for (std::size_t i = 0; i < c.controls().size(); ++i)
            if (c.control_name(i) == "close")
                c.press(i);
    c.place(m.engine(), box, w, h);
    for (std::size_t i = 0; i < c.controls().size(); ++i)
        if (c.control_name(i) == panel)
            c.press(i);
    c.place(m.engine(), box, w, h);
}

struct Named {
    std::string name;
    ts::Rect rect;
};

// The gap between two rectangles: how far apart they are along the axis they are apart on (negative: overlap).
float gap(const ts::Rect& a, const ts::Rect& b)
{
    const float dx = std::max(a.x - (b.x + b.w), b.x - (a.x + a.w));
    const float dy = std::max(a.y - (b.y + b.h), b.y - (a.y + a.h));
    return std::max(dx, dy);
}

TEST(ComfortLayout, EveryControlIsAFingertipWideAndAFingerApart)
{
    for (const Moment& moment : kMoments) {
        DemoMoment m(moment);
        ASSERT_TRUE(m.ok()) << moment.name << ":\n" << m.said();
        for (float ratio : {3.0f, 1.0f}) {
            for (const std::string& panel : moment.opened) {
                for (int size = ts::kMinTextSize; size <= ts::kMaxTextSize; size += 25) {
                    SCOPED_TRACE(std::string(moment.name) + " " + panel + " at device scale " +
                                 std::to_string(static_cast<int>(ratio)) + ", text " + std::to_string(size) + "%");
                    m.comfort.settings().text_size = size;
                    const ts::Letterbox box = phone_box(m.engine(), ratio);
                    open(m, panel, box);
                    std::vector<Named> controls;
                    if (std::optional<ts::Rect> pause = ts::pause_button(m.engine(), box))
                        controls.push_back({"pause", *pause});
                    for (std::size_t i = 0; i < m.comfort.controls().size(); ++i) {
                        const std::string name = m.comfort.control_name(i);
                        if (name != "panel" && name != "blocker")
                            controls.push_back({name, m.comfort.controls()[i]});
                    }
                    if (panel.empty()) {
                        EXPECT_FALSE(controls.empty()) << "a control on every screen of the demo";
                    } else {
                        EXPECT_TRUE(std::any_of(controls.begin(), controls.end(), [](const Named& n) {
                            return n.name == "close";
                        })) << "the open panel has its close button";
                    }
                    for (std::size_t i = 0; i < controls.size(); ++i) {
                        const ts::Rect& r = controls[i].rect;
                        EXPECT_GE(r.w / ratio, ts::kFingerSize) << controls[i].name;
                        EXPECT_GE(r.h / ratio, ts::kFingerSize) << controls[i].name;
                        EXPECT_GE(r.x, 0) << controls[i].name;
                        EXPECT_GE(r.y, 0) << controls[i].name;
                        EXPECT_LE((r.x + r.w) / ratio, kCssW) << controls[i].name;
                        EXPECT_LE((r.y + r.h) / ratio, kCssH) << controls[i].name;
                        for (std::size_t j = i + 1; j < controls.size(); ++j)
                            EXPECT_GE(gap(r, controls[j].rect) / ratio, ts::kFingerGap)
                                << controls[i].name << " and " << controls[j].name;
                    }
                }
            }
        }
    }
}

// The lines a text is written in at its size, broken at spaces where a line would pass its wrap width.
std::vector<std::string> lines_of(const ts::DrawItem& t, ts::TextMeasure& measure)
{
    std::vector<std::string> lines;
    std::istringstream paras{std::string(t.text)};
    std::string para;
    while (std::getline(paras, para)) {
        std::istringstream words(para);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && t.wrap > 0 && measure.width(longer, t.px) > t.wrap) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(ComfortLayout, EveryTextStaysInsideWhatItIsWrittenOnAtEveryTextSize)
{
    FixedMeasure measure;
    for (const Moment& moment : kMoments) {
        if (std::string_view(moment.name) == "a room" || std::string_view(moment.name) == "a cutscene")
            continue;
        DemoMoment m(moment);
        ASSERT_TRUE(m.ok()) << moment.name << ":\n" << m.said();
        if (std::string_view(moment.name) == "pause menu") {
            ASSERT_GE(m.comfort.log().lines().size(), 3u) << "the log has lines to show";
        }
        for (const std::string& panel : moment.opened) {
            for (int size = ts::kMinTextSize; size <= ts::kMaxTextSize; size += 25) {
                SCOPED_TRACE(std::string(moment.name) + " " + panel + ", text " + std::to_string(size) + "%");
                m.comfort.settings().text_size = size;
                const ts::Letterbox box = phone_box(m.engine(), 3);
                open(m, panel, box);
                ts::FrameComposer composer(&measure);
                const ts::Frame& frame = composer.compose(m.engine(), box, &m.comfort);
                // Each text lies within the last shape drawn before it under its centre: its button, its panel, or
                // the screen.
                std::vector<ts::Rect> shapes{{0, 0, kCssW * 3.0f, kCssH * 3.0f}};
                int texts = 0;
                for (const ts::Frame::Layer& layer : frame.layers) {
                    for (const ts::DrawItem& d : layer.items) {
                        if (d.kind != ts::DrawItem::Kind::Text) {
                            if (d.alpha > 0)
                                shapes.push_back(d.rect);
                            continue;
                        }
                        ++texts;
                        const ts::Rect* on = nullptr;
                        for (const ts::Rect& s : shapes)
                            if (s.contains({d.rect.x, d.rect.y}))
                                on = &s;
                        ASSERT_TRUE(on) << d.text;
                        int width = 0, height = 0;
                        for (const std::string& l : lines_of(d, measure)) {
                            width = std::max(width, measure.width(l, d.px));
                            height += ts::line_height(d.px);
                        }
                        EXPECT_GE(d.px, ts::kSmallestFont) << d.text;
                        constexpr float kSlack = 1; // rounding of centres and sizes
                        EXPECT_TRUE(d.rect.x - width / 2.0f >= on->x - kSlack &&
                                    d.rect.x + width / 2.0f <= on->x + on->w + kSlack &&
                                    d.rect.y - height / 2.0f >= on->y - kSlack &&
                                    d.rect.y + height / 2.0f <= on->y + on->h + kSlack)
                            << "'" << d.text << "' at " << d.px << " px, " << width << " x " << height << " about ("
                            << d.rect.x << ", " << d.rect.y << "), on " << on->w << " x " << on->h << " at (" << on->x
                            << ", " << on->y << ")";
                    }
                }
                EXPECT_GT(texts, 2) << "the screen has its words";
            }
        }
    }
}

// The settings' language row steps through the content's languages, round, from the one that runs; the choice
// is a setting only (the front end applies it at the next scene load). A content of one language has no row.
TEST(ComfortLayout, TheLanguageRowStepsThroughTheContentsLanguages)
{
    DemoMoment m(kMoments[4]);
    ASSERT_TRUE(m.ok()) << m.said();
    const ts::Letterbox box = phone_box(m.engine(), 1);
    open(m, "settings", box);
    auto press = [&](const std::string& name) {
        for (std::size_t i = 0; i < m.comfort.controls().size(); ++i)
            if (m.comfort.control_name(i) == name)
                return m.comfort.press(i), true;
        return false;
    };
    EXPECT_EQ(m.comfort.settings().language, "");
    ASSERT_TRUE(press("plus Language"));
    EXPECT_EQ(m.comfort.settings().language, "en");
    EXPECT_TRUE(m.comfort.take_settings_changed());
    ASSERT_TRUE(press("plus Language"));
    EXPECT_EQ(m.comfort.settings().language, "de") << "round to the first again";
    ASSERT_TRUE(press("minus Language"));
    EXPECT_EQ(m.comfort.settings().language, "en");

    m.comfort.offer_languages({{"en", "English"}}, "en");
    open(m, "settings", box);
    EXPECT_FALSE(press("plus Language")) << "one language: no row";
}

// The layer's own words come from the running language's table under "ui." keys, English where it has none.
TEST(ComfortLayout, TheLayersWordsAreTheRunningLanguagesUiTexts)
{
    ts::StringTables texts;
    texts.add("en", {});
    texts.add("de", {{"ui.text_size", "Textgröße"}, {"ui.last_lines_newest_first", "Letzte Zeilen"}});
    ts::Comfort comfort;
    EXPECT_EQ(comfort.word("Text size"), "Text size") << "no tables: English";
    comfort.use_words(&texts);
    EXPECT_EQ(comfort.word("Text size"), "Text size") << "the running language lacks it";
    texts.set_language("de");
    EXPECT_EQ(comfort.word("Text size"), "Textgröße");
    EXPECT_EQ(comfort.word("Last lines (newest first)"), "Letzte Zeilen");
    EXPECT_EQ(comfort.word("Close"), "Close");
}

} // namespace
