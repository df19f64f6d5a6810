// Binding tables: operations called by name through a class and its bases, and
// the fields a copy points into its own subtree.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/SceneFixture.h"

namespace {

using namespace platform;

// Null except while a BindingsTest runs, when it points at that fixture's list, so that handlers
// can record calls without knowing the test.
std::vector<std::string>* g_calls = nullptr;
// Drops the text when no list is set, so a handler may run outside the fixture.
void Note(std::string what) {
    if (g_calls) g_calls->push_back(std::move(what));
}

// Only ever derived from, as the game's panels are.
class PanelBase : public Bound<PanelBase> {
  public:
    void Open() { Note("base Open"); }
    void Close() { Note("base Close"); }
    static void Reset() { Note("static Reset"); }
    // The table takes member functions and a static one alike; Reset is called through an instance
    // by name just as Open is.
    static constexpr auto kBindings = BindingTable<PanelBase>({
        Op<&PanelBase::Open>("Open"),
        Op<&PanelBase::Close>("Close"),
        Op<&PanelBase::Reset>("Reset"),
    });
};

class Panel : public Behaviour<Panel, PanelBase> {
  public:
    // Hides the base's Close rather than overriding it, for neither is virtual. Both tables
    // therefore hold an entry called "Close", and the lookup order alone decides which one runs.
    void Close() { Note("panel Close"); }
    void Answer(std::string_view text) { Note("answer " + std::string(text)); }
    void Ping() { Note("ping"); }
    // TextOp marks an operation that takes a text, Op one that takes nothing. The two kinds are
    // not interchangeable, as the cases below show.
    static constexpr auto kBindings = BindingTable<Panel>({
        Op<&Panel::Close>("Close"),
        TextOp<&Panel::Answer>("Answer"),
        Op<&Panel::Ping>("Ping"),
    });
};

// No table of its own: it has its bases' operations.
class PlainPanel : public Behaviour<PlainPanel, Panel> {};

class BindingsTest : public testing_support::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        g_calls = &calls;
    }
    // The pointer goes first, so nothing that runs during the base's teardown is added to the
    // list.
    void TearDown() override {
        g_calls = nullptr;
        SceneTest::TearDown();
    }
    std::vector<std::string> calls;
};

// Each name is looked up on a class without a table, so "Close" has to be found one level up and
// "Open" two levels up.
TEST_F(BindingsTest, NamesReachTheClassAndItsBasesTheMostDerivedFirst) {
    auto* panel = GameObject::Create("p")->AddComponent<PlainPanel>();
    struct Case {
        const char* op;
        const char* text;  // nullptr: a plain call
        // The answer expected both from asking (Receives) and from the call itself; the two must
        // agree.
        bool received;
        const char* ran;
    };
    const Case cases[] = {
        {"Open", nullptr, true, "base Open"},
        {"Close", nullptr, true, "panel Close"},  // the derived class's own
        {"Reset", nullptr, true, "static Reset"},
        {"Answer", "yes", true, "answer yes"},
        {"Answer", nullptr, false, nullptr},  // takes a text: no plain call
        {"Open", "x", false, nullptr},        // takes none: no call with a text
        {"open", nullptr, false, nullptr},    // names are exact
        {"", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        calls.clear();
        // An empty text would still count as a text: only a null pointer selects the plain call.
        const bool withText = c.text != nullptr;
        EXPECT_EQ(panel->Receives(c.op, withText), c.received) << c.op;
        const bool called = withText ? panel->CallWithText(c.op, c.text) : panel->Call(c.op);
        EXPECT_EQ(called, c.received) << c.op;
        if (c.ran) {
            // Comparing the whole list proves that exactly one handler ran. For "Close" it would
            // fail if the base's version ran after the panel's.
            EXPECT_EQ(calls, std::vector<std::string>{c.ran}) << c.op;
        } else {
            // A refused call must have no effect, not merely return false.
            EXPECT_TRUE(calls.empty()) << c.op;
        }
    }
}

// Mixes the two ways of naming an operation: scheduling by member pointer must be visible under
// the table's string name, and cancelling by pointer must clear that same entry.
TEST_F(BindingsTest, DelayedCallsGoByTheTablesNameAndAnUnknownNameFailsAtOnce) {
    GameObject* o = GameObject::Create("o");
    auto* panel = o->AddComponent<Panel>();
    panel->Invoke<&Panel::Ping>(0.1f);
    EXPECT_TRUE(panel->IsInvoking("Ping"));
    EXPECT_TRUE(panel->IsInvoking<&Panel::Ping>());
    panel->CancelInvoke<&Panel::Ping>();
    EXPECT_FALSE(panel->IsInvoking("Ping"));

    panel->Invoke<&Panel::Ping>(0.1f);
    // At 60 frames a second, 7 frames are about 0.117 s, just past the 0.1 s delay.
    Frames(7);
    // A single "ping" shows that the cancelled call never ran and that the second one ran once.
    EXPECT_EQ(calls, std::vector<std::string>{"ping"});

    // Said where it was asked for, and never scheduled.
    panel->Invoke("Pnig", 0.1f);
    // No frame runs between the call and this check, so the error has to come from Invoke itself.
    EXPECT_TRUE(log->HasError("Invoke Pnig has no receiver on o"));
    EXPECT_FALSE(panel->IsInvoking("Pnig"));
}

// Holds references in every shape a field may have.
class Holder : public Behaviour<Holder> {
  public:
    // An element that is a struct and not a reference names its own references in kRefs, which
    // lets a copy reach both of them in each row.
    struct Row {
        Ref<GameObject> label;
        Ref<Transform> icon;
        static constexpr auto kRefs = std::tuple{&Row::label, &Row::icon};
    };
    Ref<GameObject> one;
    std::vector<Row> rows;
    std::vector<Ref<Transform>> list;
    std::array<Ref<GameObject>, 2> pair;
    std::map<std::string, Ref<GameObject>, std::less<>> byName;
    Ref<GameObject> undeclared;  // not in the table: a copy keeps pointing at the original
    // The table's order differs from the members' order, and undeclared is left out on purpose for
    // the last check on the copy.
    static constexpr auto kBindings = BindingTable<Holder>({
        Field<&Holder::one>("one"),
        Field<&Holder::list>("list"),
        Field<&Holder::pair>("pair"),
        Field<&Holder::byName>("byName"),
        Field<&Holder::rows>("rows"),
    });
};

TEST_F(BindingsTest, ACopyPointsEveryDeclaredFieldIntoItsOwnSubtree) {
    GameObject* root = GameObject::Create("root");
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    // The tree is root > a > b, with outside standing apart. Every container below mixes targets
    // from within and without, so remapping all or none of them would fail.
    a->transform().SetParent(&root->transform());
    b->transform().SetParent(&a->transform());
    GameObject* outside = GameObject::Create("outside");
    auto* h = root->AddComponent<Holder>();
    h->one = b;
    // Three kinds of entry: within the subtree, outside it, and empty.
    h->list = {&a->transform(), &outside->transform(), nullptr};
    h->pair = {outside, a};
    h->byName = {{"b", b}, {"out", outside}};
    // Points into the subtree, because only there do a kept reference and a remapped one differ.
    h->undeclared = a;
    h->rows = {{b, &outside->transform()}, {outside, &a->transform()}};

    GameObject* copy = scene->Instantiate(*root);
    // The copies are found by their place in the hierarchy, not through the references under test.
    GameObject* ca = &copy->transform().GetChild(0)->gameObject();
    GameObject* cb = &ca->transform().GetChild(0)->gameObject();
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, h);
    EXPECT_EQ(ch->one.get(), cb);
    // Stops the test here if entries were lost, before they are indexed; the rows are guarded
    // likewise.
    ASSERT_EQ(ch->list.size(), 3u);
    EXPECT_EQ(ch->list[0].get(), &ca->transform());
    EXPECT_EQ(ch->list[1].get(), &outside->transform()) << "outside the subtree: kept";
    EXPECT_EQ(ch->list[2].get(), nullptr);
    EXPECT_EQ(ch->pair[0].get(), outside);
    EXPECT_EQ(ch->pair[1].get(), ca);
    EXPECT_EQ(ch->byName.at("b").get(), cb);
    EXPECT_EQ(ch->byName.at("out").get(), outside);
    ASSERT_EQ(ch->rows.size(), 2u);
    EXPECT_EQ(ch->rows[0].label.get(), cb);
    EXPECT_EQ(ch->rows[0].icon.get(), &outside->transform());
    EXPECT_EQ(ch->rows[1].label.get(), outside);
    EXPECT_EQ(ch->rows[1].icon.get(), &ca->transform());
    EXPECT_EQ(ch->undeclared.get(), a);
    // The original is untouched.
    EXPECT_EQ(h->one.get(), b);
    // Instantiate must write the new targets into the copy's containers only, leaving the sample's
    // own array as it was.
    EXPECT_EQ(h->pair[1].get(), a);
}

}  // namespace
