// A rule or calculation whose walk is stopped shows the message that names the cause and leaves
// every field and the circuit as they were, so the next rule starts from where the user was.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QRadioButton>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "model/input_rules.h"
#include "model/solver.h"
#include "platform/convert.h"
#include "support/pointer.h"
#include "support/setup_box_fixture.h"

namespace {

using setup_box_test::SetupBoxTest;
using setup_box_test::Text;

class StoppedWalks : public SetupBoxTest {
public:
    QComboBox* Field(const char* name) const { return find_control<QComboBox>(Form, name); }
    std::vector<std::string> FieldTexts() const {
        std::vector<std::string> texts;
        for (const char* name :
             {"IqCmbBx", "TransformerCmbBx", "RloadCmbBx", "RkCmbBx", "VBCmbBx", "CmbBxVin"})
            texts.push_back(Text(Field(name)));
        return texts;
    }
};

TEST_F(StoppedWalks, LeaveTheFieldsAndTheCircuitAsTheyWere) {
    struct Case {
        const char* why;
        std::function<void(StoppedWalks&)> before; // what the user did first
        std::function<void(StoppedWalks&)> event;  // the event whose walk is stopped
        const char* message;
    };
    const Case cases[] = {
        {"B+ 80000, then Rk 300", [](StoppedWalks& t) { Type(t.Field("VBCmbBx"), "80000"); },
         [](StoppedWalks& t) { Paste(t.Field("RkCmbBx"), "300"); }, kIdleCurrentSearchText},
        {"mA 1e6, primary resistance 10, Enter",
         [](StoppedWalks& t) {
             Type(t.Field("IqCmbBx"), "1e6");
             Type(t.Field("TransformerCmbBx"), "10");
         },
         [](StoppedWalks& t) { QTest::keyClick(t.Field("TransformerCmbBx"), Qt::Key_Return); },
         kIdleCurrentWalkText},
        {"primary resistance 1e6, Enter", [](StoppedWalks& t) { Type(t.Field("TransformerCmbBx"), "1e6"); },
         [](StoppedWalks& t) { QTest::keyClick(t.Field("TransformerCmbBx"), Qt::Key_Return); },
         kWalkBoundText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Recorder.Errors.clear();
        SetUp(); // a fresh window for each case
        UserDefinedTransformer();
        ASSERT_TRUE(Cathode()->isChecked());
        c.before(*this);
        Settle(ScaledMs(2000) + 20);
        Recorder.Errors.clear();
        const std::vector<std::string> texts = FieldTexts();
        const CircuitState circuit = TheCircuit();

        c.event(*this);
        Settle(ScaledMs(2000) + 20);

        // One error box, naming the cause.
        EXPECT_EQ(Recorder.Errors, QStringList{QString::fromLatin1(c.message) + "."});
        std::vector<std::string> expected = texts;
        if (std::string(c.why).find("Rk 300") != std::string::npos)
            expected[3] = "300"; // the typed text stands
        EXPECT_EQ(FieldTexts(), expected);
        const CircuitState& now = TheCircuit();
        for (const auto& [name, a, b] :
             {std::tuple{"VpIdle", now.VpIdle, circuit.VpIdle},
              std::tuple{"IpIdle", now.IpIdle, circuit.IpIdle}, std::tuple{"BPlus", now.BPlus, circuit.BPlus},
              std::tuple{"Rk", now.Rk, circuit.Rk},
              std::tuple{"PrimaryDCR", now.PrimaryDCR, circuit.PrimaryDCR},
              std::tuple{"ModelK", now.ModelK, circuit.ModelK},
              std::tuple{"VpMin", now.VpMin, circuit.VpMin}})
            EXPECT_EQ(a, b) << name;
        EXPECT_FALSE(IsBusyCursor());
        TearDown();
    }
}

// The idle-current field never takes a current from a walk that a stopped walk left halfway:
// Rk typed key by key after B+ 80000 ends with a current no tube would call negative.
TEST_F(StoppedWalks, TypedResistorAfterAHugeBPlusGivesNoNegativeCurrent) {
    UserDefinedTransformer();
    Type(Field("VBCmbBx"), "80000");
    Settle(ScaledMs(2000) + 20);
    for (const char* rk : {"300", "30", "3000", "900"}) {
        SCOPED_TRACE(rk);
        Type(Field("RkCmbBx"), rk);
        Settle(ScaledMs(2000) + 20);
        EXPECT_GE(StrToFloat(Text(Field("IqCmbBx"))), 0.0L) << Text(Field("IqCmbBx"));
    }
}

} // namespace
