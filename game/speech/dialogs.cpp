#include "game/speech/dialogs.hpp"

#include "engine/text.hpp"
#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"

namespace ts {

namespace {
// Lines up to this many UTF-16 units fit the normal background.
constexpr std::size_t NormalLength = 30;
constexpr double LineTime = 1.8;
} // namespace

// ---- GetDialogs ----

void GetDialogs::Restart()
{
    stop_sequence(&GetDialogs::ShowDialogs);
    start_sequence(&GetDialogs::ShowDialogs);
}

Sequence GetDialogs::ShowDialogs()
{
    require_set(DialogBoxLong, DialogBoxNormal, DialogBox, TxtBox);
    DialogBoxLong->hide();
    DialogBoxNormal->hide();
    DialogBox->show();
    if (utf16_length(TxtBox->value) <= NormalLength)
        DialogBoxNormal->show();
    else
        DialogBoxLong->show();
    co_await wait(LineTime);
    // The background stays as it is; the next line's first step picks it again.
    DialogBox->hide();
}

void GetDialogs::describe(TypeBuilder<GetDialogs>& t)
{
    t.declare(Summary{"the dialog box, showing one line for 1.8 seconds"});
    t.field("TxtBox", &GetDialogs::TxtBox);
    t.field("DialogBox", &GetDialogs::DialogBox).as(ShownInRun{});
    t.field("DialogBoxLong", &GetDialogs::DialogBoxLong).as(ShownInRun{});
    t.field("DialogBoxNormal", &GetDialogs::DialogBoxNormal).as(ShownInRun{});
    t.sequence("ShowDialogs", &GetDialogs::ShowDialogs);
}

bool write_next_line(GetDialogs& box, const List<std::string>& lines, int& index)
{
    if (index >= lines.size())
        return false;
    box.TxtBox->value = lines.at(index);
    ++index;
    if (index >= lines.size())
        index = 0;
    return true;
}

// ---- SendDialogs ----

void SendDialogs::start()
{
    _GetDialogs.bind(find_first<GetDialogs>());
    _GetDialogs.describe(this, "_GetDialogs");
}

// Unlike the player's own lines, an empty list still restarts the box with whatever it held last.
void SendDialogs::SND()
{
    write_next_line(*_GetDialogs, MyDialog, Number);
    _GetDialogs->Restart();
}

void SendDialogs::describe(TypeBuilder<SendDialogs>& t)
{
    t.declare(Summary{"an examinable object that speaks its own lines in turn"});
    t.private_field("Number", &SendDialogs::Number);
    t.private_field("_GetDialogs", &SendDialogs::_GetDialogs);
    t.field("MyDialog", &SendDialogs::MyDialog);
    t.op("SND", &SendDialogs::SND);
}

} // namespace ts
