#include "game/speech/comments.hpp"

#include "game/base/component_helpers.hpp"
#include "game/base/type_notes.hpp"
#include "game/names/keys.hpp"

namespace ts {

namespace {
constexpr int PanelCount = 5;
// Seconds each panel stays up, for comment numbers 1 to 5.
constexpr double PanelTime[PanelCount] = {2, 3, 3, 2, 2};
} // namespace

// ---- GetCm ----

Ref<Object>& GetCm::panel(int number)
{
    switch (number) {
    case 1:
        return DialogBox1;
    case 2:
        return DialogBox2;
    case 3:
        return DialogBox3;
    case 4:
        return DialogBox4;
    default:
        return DialogBox5;
    }
}

// The number is read again at every check, so a sender that writes it during a display steers what follows;
// after a panel only the higher numbers are checked.
Sequence GetCm::ShowCm()
{
    for (int k = 1; k <= PanelCount; ++k) {
        if (engine().store().get_int(keys::TextNumber) != k)
            continue;
        require_set(DialogBox1, DialogBox2, DialogBox3, DialogBox4, DialogBox5);
        panel(k)->show();
        for (int other = 1; other <= PanelCount; ++other)
            if (other != k)
                panel(other)->hide();
        co_await wait(PanelTime[k - 1]);
        panel(k)->hide();
    }
}

void GetCm::describe(TypeBuilder<GetCm>& t)
{
    t.declare(Summary{"the comment box, one prepared panel per comment number 1 to 5"});
    t.field("DialogBox1", &GetCm::DialogBox1).as(ShownInRun{});
    t.field("DialogBox2", &GetCm::DialogBox2).as(ShownInRun{});
    t.field("DialogBox3", &GetCm::DialogBox3).as(ShownInRun{});
    t.field("DialogBox4", &GetCm::DialogBox4).as(ShownInRun{});
    t.field("DialogBox5", &GetCm::DialogBox5).as(ShownInRun{});
    t.sequence("ShowCm", &GetCm::ShowCm);
}

// ---- SendCm ----

void SendCm::start()
{
    _GetCm.bind(find_first<GetCm>());
    _GetCm.describe(this, "_GetCm");
}

void SendCm::tapped()
{
    require_set(_GetCm); // before the number is stored
    engine().store().set_int(keys::TextNumber, TextNumber);
    _GetCm->stop_sequence(&GetCm::ShowCm);
    _GetCm->start_sequence(&GetCm::ShowCm);
}

void SendCm::describe(TypeBuilder<SendCm>& t)
{
    t.declare(Summary{"shows its comment number's panel when its object is tapped"});
    t.private_field("_GetCm", &SendCm::_GetCm);
    t.field("TextNumber", &SendCm::TextNumber);
}

} // namespace ts
