// The Quick Help texts, kept as data: one row per piece, sorted by resource number.
#include "ui/help/help_texts.h"

#include <algorithm>

namespace {

struct HelpPieceRow {
    int Resource;
    std::string_view Text;
};

constexpr std::array kPieces{
    // ---- main window: circuit setup
    HelpPieceRow{10,
                 "Tube: the power tube of this output stage. Choose it in the drop-down list below this "
                 "caption or from the Tube List dialog of the Tools menu. Choosing a tube loads its model "
                 "and ratings; press Calculate to see the new results."},
    HelpPieceRow{20,
                 "Tube List: the drop-down list of the built-in power tubes. Pick a tube to load its model, "
                 "its maximum ratings and its pictures. The results are marked out of date until the next "
                 "calculation."},
    HelpPieceRow{30, "Parallel Tubes: the number of tubes wired in parallel in this single-ended stage. Each "
                     "added tube"},
    HelpPieceRow{31, " effectively increases the perveance of the stage: the plate resistance falls and the "
                     "transconductance rises, while mu stays the same. The mA field is the current of each "
                     "tube, so the stage draws that current times the number of tubes."},
    HelpPieceRow{40, "Parallel Tubes Spin Box: type the number of parallel tubes or step it with the arrows. "
                     "The mA field stays the current of each tube and the plate load stays as entered; "
                     "press Calculate for the results with the new count."},
    HelpPieceRow{50, "Transformer: the output transformer that couples the plate circuit to the loudspeaker. "
                     "Its primary impedance sets the load line of the tube."},
    HelpPieceRow{60,
                 "Transformer List: choose a catalogue transformer, or \"User Defined\" to enter your own "
                 "primary resistance and load. A catalogue transformer locks those two fields to its own "
                 "values. The Transformer List dialog of the Tools menu compares them all."},
    HelpPieceRow{70,
                 "Vin: the peak value of the sine wave driving the grid of the output tube. Larger values "
                 "give more output power and more distortion."},
    HelpPieceRow{80,
                 "Vin Drop-Down List: enter or choose the peak grid drive voltage. The step buttons beside "
                 "the field change it in small steps; press Enter or Calculate for the new results."},
    HelpPieceRow{90, "mA: the idle (quiescent) plate current of each tube, in milliamperes, with no signal."},
    HelpPieceRow{100,
                 "mA Drop-Down List: enter or choose the idle plate current. The grid bias, or the cathode "
                 "resistor with cathode bias, follows the current you set."},
    HelpPieceRow{110, "B+: the power supply voltage, measured from ground to the B+ end of the transformer "
                      "primary."},
    HelpPieceRow{120,
                 "B+ Drop-Down List: enter or choose the supply voltage. The plate voltage at idle is B+ "
                 "less the drop across the transformer primary and, with cathode bias, across the "
                 "cathode resistor."},
    HelpPieceRow{130,
                 "Rk: the cathode resistor that sets the bias of the tube when cathode bias is chosen. Its "
                 "voltage drop is the negative grid bias."},
    HelpPieceRow{140,
                 "Rk Drop-Down List: enter or choose the cathode resistor in ohms. Changing it moves the "
                 "idle current; with fixed bias the field is not used."},
    HelpPieceRow{150,
                 "Rt: the DC resistance of the output transformer's primary winding. It drops part of B+ at "
                 "idle and takes part of the output power as heat."},
    HelpPieceRow{160,
                 "Rt Drop-Down List: enter or choose the primary resistance in ohms. The field is locked "
                 "while a catalogue transformer is chosen; choose \"User Defined\" to change it."},
    HelpPieceRow{170,
                 "Rl: the load that the tube's plate sees, the primary impedance of the output transformer "
                 "with its speaker connected."},
    HelpPieceRow{180,
                 "Rl Drop-Down List: enter or choose the plate load in ohms. The field is locked while a "
                 "catalogue transformer is chosen; choose \"User Defined\" to change it."},
    HelpPieceRow{190,
                 "Press this button to recalculate the results and update the schematic and curves of this "
                 "output stage configuration."},
    // ---- main window: results panel
    HelpPieceRow{200, "Transformer Results: the figures that the output transformer sets: the heat in its "
                      "primary, its turns ratio, the ratio squared, the inductance it needs and its "
                      "efficiency."},
    HelpPieceRow{210, "Transformer Heat: the power lost as heat in the primary winding's DC resistance at "
                      "idle."},
    HelpPieceRow{220,
                 "Transformer Ratio: the turns ratio of primary to secondary that matches the plate load "
                 "to the loudspeaker."},
    HelpPieceRow{230, "Transformer Ratio Squared: the impedance ratio of the transformer, the square of its "
                      "turns ratio."},
    HelpPieceRow{240, "Transformer Inductance: the primary inductance of the chosen transformer, as its "
                      "maker gives it; where none is given, the plate load divided by 188.4, the inductance "
                      "whose reactance equals the load at 30 Hz."},
    HelpPieceRow{250, "Transformer Efficiency: the share of the tube's output power that reaches the "
                      "loudspeaker after the losses in the primary and secondary resistances."},
    HelpPieceRow{260, "Tube Data Results: the small-signal figures of the tube at its operating point: mu, "
                      "transconductance, plate conductance and plate resistance."},
    HelpPieceRow{270, "Tube Data: mu, the amplification factor at the operating point, the change of plate "
                      "voltage for a change of grid voltage at constant plate current."},
    HelpPieceRow{280,
                 "Tube Data: Gm, the transconductance at the operating point, the change of plate current "
                 "for a change of grid voltage, in milliamperes per volt."},
    HelpPieceRow{290, "Tube Data: Gp, the plate conductance at the operating point, the inverse of the plate "
                      "resistance."},
    HelpPieceRow{300,
                 "Tube Data: rp, the plate resistance at the operating point, mu divided by Gm. A lower rp "
                 "gives a lower output impedance and a better damping factor."},
    HelpPieceRow{310, "Maximum Ratings: the data-sheet limits of the chosen tube. Results that go beyond a "
                      "limit are shown in red."},
    HelpPieceRow{320, "Maximum Ratings: Current, the highest plate current the tube is rated for."},
    HelpPieceRow{330, "Maximum Ratings: Voltage, the highest plate voltage the tube is rated for."},
    HelpPieceRow{340, "Maximum Ratings: Dissipation, the highest power the plate may turn into heat."},
    HelpPieceRow{350, "IV Dynamics: the plate voltage, grid voltage and plate current at the two ends of the "
                      "signal swing and at idle, with the differences between them."},
    HelpPieceRow{360, "IV Dynamics: Maximum Plate Voltage Swing, the highest plate voltage reached on the "
                      "negative half of the grid drive."},
    HelpPieceRow{370, "IV Dynamics: Delta, the difference between the maximum and the idle plate voltage."},
    HelpPieceRow{380, "IV Dynamics: Average Plate Voltage, the plate to cathode voltage at idle."},
    HelpPieceRow{390,
                 "IV Dynamics: Delta, the difference between the idle and the minimum plate voltage. When "
                 "the two deltas differ the stage makes second harmonic distortion."},
    HelpPieceRow{400, "IV Dynamics: Minimum Plate Voltage, the lowest plate voltage reached on the positive "
                      "half of the grid drive."},
    HelpPieceRow{410,
                 "IV Dynamics: Maximum Grid Voltage Swing, the least negative grid voltage of the swing."},
    HelpPieceRow{420, "IV Dynamics: Delta, the difference between the maximum and the idle grid voltage."},
    HelpPieceRow{430, "IV Dynamics: Average Grid Voltage, the grid bias at idle."},
    HelpPieceRow{440, "IV Dynamics: Delta, the difference between the idle and the minimum grid voltage."},
    HelpPieceRow{450, "IV Dynamics: Minimum Grid Voltage, the most negative grid voltage of the swing."},
    HelpPieceRow{460, "IV Dynamics: Maximum Plate Current Swing, the highest plate current reached on the "
                      "positive half of the grid drive."},
    HelpPieceRow{470, "IV Dynamics: Delta, the difference between the maximum and the idle plate current."},
    HelpPieceRow{480, "IV Dynamics: Average Plate Current, the plate current at idle."},
    HelpPieceRow{490, "IV Dynamics: Delta, the difference between the idle and the minimum plate current."},
    HelpPieceRow{500, "IV Dynamics: Minimum Plate Current, the lowest plate current reached on the negative "
                      "half of the grid drive."},
    HelpPieceRow{510, "Output Stage Results: the dissipation, gain, efficiency, output impedance and supply "
                      "rejection of the stage, and the grid and cathode figures that go with them."},
    HelpPieceRow{520, "Output Stage: Plate Dissipation, the power turned into heat on the plate of each tube "
                      "at idle, the plate voltage times the plate current."},
    HelpPieceRow{530, "Output Stage: Plate Dissipation Over Maximum Dissipation, the idle dissipation as a "
                      "percentage of the tube's rating. Keep it well below 100 % for a long tube life."},
    HelpPieceRow{540,
                 "Output Stage: Average Plate Dissipation, the plate dissipation with the signal applied: "
                 "the idle dissipation less the power delivered to the load."},
    HelpPieceRow{550, "Output Stage: Gain, the voltage gain from the grid to the plate with the load "
                      "connected."},
    HelpPieceRow{560, "Output Stage: Plate Efficiency, the output power as a percentage of the power at the "
                      "plate at idle, the plate voltage times the idle current."},
    HelpPieceRow{570,
                 "Output Stage: Total Stage Efficiency, the output power as a percentage of the power the "
                 "stage draws from the supply, B+ times the idle current. Heater power is not counted."},
    HelpPieceRow{580,
                 "Output Stage: Output Impedance, the source impedance at the plate, the plate resistance "
                 "in parallel with the plate load."},
    HelpPieceRow{590, "Output Stage: Power Supply Rejection Ratio, the part of the ripple on B+ that reaches "
                      "the load, in decibels: the divider that the plate resistance and the load form."},
    HelpPieceRow{600, "Output Stage: Grid Voltage Peak Value"},
    HelpPieceRow{610, "Output Stage: Slew Rate of Grid Voltage, how fast the grid voltage must change for a "
                      "full drive at 20 kHz. The driver stage has to keep up with it."},
    HelpPieceRow{620, "Output Stage: Cathode Resistor Heat Dissipation, the power turned into heat in the "
                      "cathode resistor of each tube. Choose a resistor rated at least twice this figure."},
    HelpPieceRow{630, "Output Stage: Cathode Resistor Bypass Cap Value, the capacitor across the cathode "
                      "resistor whose reactance equals the resistor at 10 Hz, so that the cathode stays "
                      "bypassed over the audio band."},
    HelpPieceRow{640, "Load Results: the power, voltage, current and impedance at the loudspeaker, the "
                      "distortion and the damping factor."},
    HelpPieceRow{650,
                 "Load: Power Output, the power that reaches the loudspeaker at the chosen drive. Corvane "
                 "shows it as a peak or an RMS figure as the Options menu sets."},
    HelpPieceRow{660, "Load: Voltage Output, the voltage across an 8 ohm loudspeaker that takes the output "
                      "power. Corvane shows it as a peak or an RMS figure as the Options menu sets."},
    HelpPieceRow{670, "Load: Current Output, the current through an 8 ohm loudspeaker that takes the output "
                      "power. Corvane shows it as a peak or an RMS figure as the Options menu sets."},
    HelpPieceRow{680, "Load: Output Impedance, the source impedance the loudspeaker sees at the secondary: "
                      "the plate output impedance divided by the square of the turns ratio, plus the "
                      "secondary's DC resistance."},
    HelpPieceRow{690,
                 "Load: 2nd Harmonic Distortion, the second harmonic as a percentage of the fundamental, "
                 "found from the unequal halves of the plate-current swing."},
    HelpPieceRow{700,
                 "Load: 3rd Harmonic Distortion %, the third harmonic as a percentage of the fundamental."},
    HelpPieceRow{710,
                 "Load: Output Damping Factor, the loudspeaker impedance divided by the output impedance "
                 "at the secondary. Higher values control the speaker cone better."},
    HelpPieceRow{720,
                 "Load: 2nd Harmonic Distortion in dB, the second harmonic relative to the fundamental in "
                 "decibels."},
    HelpPieceRow{730,
                 "Load: 3rd Harmonic Distortion in dB, the third harmonic relative to the fundamental in "
                 "decibels."},
    // ---- main window: schematic page
    HelpPieceRow{740,
                 "Tube Biasing Method: choose cathode bias, where the cathode resistor sets the grid bias, "
                 "or fixed bias, where a negative supply sets it and the cathode is grounded."},
    HelpPieceRow{750, "Heater Voltage: AC or DC, the kind of supply that heats the filament or cathode. A "
                      "directly heated tube on AC needs a centre-tapped heater supply to keep hum low."},
    HelpPieceRow{760, "Heater Transformer center-taps: whether the heater winding has a centre tap, or a "
                      "hum-balance resistor pair, as the return of the plate current."},
    HelpPieceRow{770, "Heater Power Supply Type: a regulated or an unregulated DC heater supply."},
    HelpPieceRow{780,
                 "Show Schematic Voltages: tick to have Corvane write the voltages of the operating point "
                 "onto the schematic."},
    HelpPieceRow{790,
                 "Show Schematic Part Values: tick to have Corvane write the values of the parts onto the "
                 "schematic."},
    // ---- main window: oscilloscope page
    HelpPieceRow{800, "Oscilloscope: Mode AC Display, shows the trace without its DC level, centred on the "
                      "screen."},
    HelpPieceRow{810,
                 "Oscilloscope: Mode DC Display, shows the trace with its DC level, measured from ground."},
    HelpPieceRow{820, "Oscilloscope: Grid Voltage Trace Display, shows the signal at the grid of the output "
                      "tube."},
    HelpPieceRow{830, "Oscilloscope: Plate Voltage Trace Display, shows the signal at the plate, with the "
                      "distortion that the tube adds."},
    HelpPieceRow{840, "Oscilloscope: Wave Form Display, choose a sine, square or triangle wave as the drive "
                      "signal."},
    HelpPieceRow{850, "Oscilloscope: Volts per Division, the vertical scale of the screen. Choose a smaller "
                      "value to enlarge the trace."},
    HelpPieceRow{860,
                 "Oscilloscope: Frequency, the frequency of the drive signal, which sets how many cycles "
                 "the screen shows."},
    HelpPieceRow{870,
                 "Oscilloscope: Create Bitmap File of Trace, Corvane stores the screen as it shows now in "
                 "a bitmap file that you name."},
    // ---- main window: curves page
    HelpPieceRow{880, "Graph Setup: End Current, the top of the graph's current axis."},
    HelpPieceRow{890, "Graph Setup: End Voltage, the right end of the graph's voltage axis."},
    HelpPieceRow{900, "Graph Setup: Number of Lines, how many curves the graph draws."},
    HelpPieceRow{910, "Graph Setup: Voltage Steps, the voltage between one curve and the next."},
    HelpPieceRow{920, "Curve Display: Curve Types, choose the plate curves, the grid curves or the transfer "
                      "curve of the tube in this circuit."},
    HelpPieceRow{930, "Curve Display: Maximum Current, draws the tube's current rating across the graph."},
    HelpPieceRow{940, "Curve Display: Maximum Plate Dissipation, draws the tube's power rating as a curve of "
                      "constant plate dissipation; the cathode resistor button draws the bias line of the "
                      "cathode resistor."},
    HelpPieceRow{950, "Curve Display: Maximum Plate Voltage, draws the tube's voltage rating on the graph."},
    HelpPieceRow{960,
                 "Curve Display: Tube Current and Voltage Points, marks the idle point and the two ends of "
                 "the signal swing."},
    HelpPieceRow{970,
                 "Curve Display: Load Line, draws the load line that the transformer's primary impedance "
                 "lays through the idle point."},
    HelpPieceRow{980, "Curve Display: Hide or Show Graph Setup, shows or hides the box that sets the graph's "
                      "limits and curves."},
    HelpPieceRow{990, "Curve Display: Create Bitmap File of Curves, stores the curves as they show now in a "
                      "bitmap file that you name."},
    // ---- tube list
    HelpPieceRow{1000, "Tube Data: the data-sheet summary of the tube chosen in the list."},
    HelpPieceRow{1010,
                 "µ: Amplification Factor, the voltage gain the tube could give into an infinite load."},
    HelpPieceRow{1020, "Gm: Transconductance, the change of plate current for a change of grid voltage."},
    HelpPieceRow{1030, "rp: Plate Resistance, the internal resistance of the tube seen from the plate."},
    HelpPieceRow{1040, "Maximum Current: the highest plate current the tube is rated for."},
    HelpPieceRow{1050, "Maximum Voltage: the highest plate voltage the tube is rated for."},
    HelpPieceRow{1060, "Maximum Plate Dissipation: the highest power the plate may turn into heat."},
    HelpPieceRow{1070, "Heater Voltage: the voltage the filament or heater needs."},
    HelpPieceRow{1080, "Heater Current: the current the filament or heater draws at its rated voltage."},
    HelpPieceRow{1090, "Plate to Grid Capcitance: the capacitance between plate and grid, which the Miller "
                       "effect multiplies by the gain of the stage."},
    HelpPieceRow{1100, "Accept Tube Button: makes the tube chosen in the list the tube of the circuit."},
    HelpPieceRow{1110, "Cancel Button: closes the list and keeps the tube of the circuit."},
    HelpPieceRow{1120, "Data Display Button: shows the data-sheet summary of the chosen tube."},
    HelpPieceRow{1130, "Profile Display Button: shows the outline of the chosen tube."},
    HelpPieceRow{1140, "Base Display Button: shows the base pin-out of the chosen tube."},
    HelpPieceRow{1150, "Tube List: the built-in tubes. Choose one to see its data, outline or base."},
    // ---- saved circuits
    HelpPieceRow{1200, "Previously Saved Circuit Values: the circuits stored under a name of your own."},
    HelpPieceRow{1210, "Previously Saved Circuit Values List: choose a stored circuit to see its name and "
                       "description."},
    HelpPieceRow{1220, "New Circuit Name: the name under which the circuit is stored."},
    HelpPieceRow{1230, "Previously Saved Circuit Name: the name of the stored circuit chosen in the list."},
    HelpPieceRow{1240, "Circuit Name Edit Box: type the name for the circuit."},
    HelpPieceRow{1250, "Circuit Description: a few words kept with the circuit."},
    HelpPieceRow{1260, "Circuit Description Edit Box: type a description of the circuit."},
    HelpPieceRow{1270, "Ok Button: stores the circuit under the name typed."},
    HelpPieceRow{1280, "Ok Button: recalls the chosen circuit into the main window and calculates it."},
    HelpPieceRow{1290, "Cancel Button: closes the dialog without storing or recalling a circuit."},
    // ---- transformer list
    HelpPieceRow{1300, "Sort Transformer List: choose the figure by which the list is ordered."},
    HelpPieceRow{1310, "Transformer Name: the name of the transformer chosen in the list. For \"User "
                       "Defined\" you may type a name of your own."},
    HelpPieceRow{1320, "Transformer List: the transformers of the catalogue. Choosing one applies it to the "
                       "circuit at once."},
    HelpPieceRow{1330, "Transformer Specifications: the figures of the transformer chosen in the list."},
    HelpPieceRow{1340, "Impedance: the primary impedance, the load the tube's plate sees."},
    HelpPieceRow{1350, "Turns Ratio: the ratio of primary turns to secondary turns that matches the "
                       "impedance to an 8 ohm loudspeaker."},
    HelpPieceRow{1360, "Inductance: the primary inductance, which sets the low-frequency limit."},
    HelpPieceRow{1370, "Efficiency: the share of the power that the transformer passes on to the secondary "
                       "after the loss in its primary resistance."},
    HelpPieceRow{1380, "Wattage: the power the transformer is rated to carry."},
    HelpPieceRow{1390, "Maximum Current: the highest DC current the primary may carry without saturating."},
    HelpPieceRow{1400, "Primary DCR: the DC resistance of the primary winding."},
    HelpPieceRow{1410, "Secondary DCR: the DC resistance of the secondary winding."},
    HelpPieceRow{1420, "Accept Transformer: keeps the chosen transformer and closes the list."},
    HelpPieceRow{1430, "Cancel: closes the list."},
    // ---- circuit evaluation
    HelpPieceRow{1800, "Tube Usage Data: how hard the circuit drives the tube, compared with its ratings."},
    HelpPieceRow{1810, "Tube Usage: Idle Current, the plate current of one tube at idle."},
    HelpPieceRow{1820, "Tube Usage: Cathode to Plate Voltage, the voltage across one tube at idle."},
    HelpPieceRow{1830, "Tube Usage: Plate Dissipation, the heat on the plate of one tube at idle."},
    HelpPieceRow{1840, "Tube Usage: % of Maximum Current, the idle current as a percentage of the rating."},
    HelpPieceRow{1850, "Tube Usage: % of Maximum Voltage, the plate voltage as a percentage of the rating."},
    HelpPieceRow{1860, "Tube Usage: % of Maximum Wattage, the plate dissipation as a percentage of the "
                       "rating."},
    HelpPieceRow{1870, "Errors: the faults found in the circuit as it stands."},
    HelpPieceRow{1880, "Error List: choose a fault to read its description and its remedy."},
    HelpPieceRow{1890, "Error Descriptions: what is wrong with the circuit for the fault chosen."},
    HelpPieceRow{1900, "Error Remedies: what to change to remove the fault chosen."},
    HelpPieceRow{1910, "Done Button: closes the evaluation."},
    HelpPieceRow{1920,
                 "Make it so Button: Corvane rewrites the circuit's inputs to remove the faults found and "
                 "closes the evaluation. Press Calculate to see the new results."},
};

constexpr bool SortedAndShort() {
    for (std::size_t i = 0; i < kPieces.size(); ++i) {
        if (kPieces[i].Text.size() > 255 || kPieces[i].Resource < 10 || kPieces[i].Resource > 1920)
            return false;
        if (i > 0 && kPieces[i - 1].Resource >= kPieces[i].Resource)
            return false;
    }
    return true;
}
static_assert(SortedAndShort(), "help pieces: sorted, 10..1920, at most 255 characters");

constexpr std::array<std::string_view, 100> kMainTopics{
    "Select Help Topic from List",
    "Tube",
    "Tube List",
    "Parallel Tubes",
    "Parallel Tubes Spin Box",
    "Transformer",
    "Transformer List",
    "Vin",
    "Vin Drop-Down List",
    "mA",
    "mA Drop-Down List",
    "B+",
    "B+ Drop-Down List",
    "Rk",
    "Rk Drop-Down List",
    "Rt",
    "Rt Drop-Down List",
    "Rl",
    "Rl Drop-Down List",
    "Calculate Button",
    "Transformer Results",
    "Transformer Heat",
    "Transformer Ratio",
    "Transformer Ratio Squared",
    "Transformer Inductance",
    "Transformer Efficiency",
    "Tube Data Results",
    "Tube Data: mu",
    "Tube Data: Gm",
    "Tube Data: Gp",
    "Tube Data: rp",
    "Maximum Ratings",
    "Maximum Ratings: Current",
    "Maximum Ratings: Voltage",
    "Maximum Ratings: Dissipation",
    "IV Dynamics",
    "IV Dynamics: Maximum Plate Voltage Swing",
    "IV Dynamics: Delta",
    "IV Dynamics: Average Plate Voltage",
    "IV Dynamics: Delta",
    "IV Dynamics: Minimum Plate Voltage",
    "IV Dynamics: Maximum Grid Voltage Swing",
    "IV Dynamics: Delta",
    "IV Dynamics: Average Grid Voltage",
    "IV Dynamics: Delta",
    "IV Dynamics: Minimum Grid Voltage",
    "IV Dynamics: Maximum Plate Current Swing",
    "IV Dynamics: Delta",
    "IV Dynamics: Average Plate Current",
    "IV Dynamics: Delta",
    "IV Dynamics: Minimum Plate Current",
    "Output Stage Results",
    "Output Stage: Plate Dissipation",
    "Output Stage: Plate Dissipation Over Maximum Dissipation",
    "Output Stage: Average Plate Dissipation",
    "Output Stage: Gain",
    "Output Stage: Plate Efficiency",
    "Output Stage: Total Stage Efficiency",
    "Output Stage: Output Impedance",
    "Output Stage: Power Supply Rejection Ratio",
    "Output Stage: Grid Voltage Peak Value",
    "Output Stage: Slew Rate of Grid Voltage",
    "Output Stage: Cathode Resistor Heat Dissipation",
    "Output Stage: Cathode Resistor Bypass Cap Value",
    "Load Results",
    "Load: Power Output",
    "Load: Voltage Output",
    "Load: Current Output",
    "Load: Output Impedance",
    "Load: 2nd Harmonic Distortion",
    "Load: 3rd Harmonic Distortion %",
    "Load: Output Damping Factor",
    "Load: 2nd Harmonic Distortion in dB",
    "Load: 3rd Harmonic Distortion in dB",
    "Tube Biasing Method",
    "Heater Voltage: AC or DC",
    "Heater Transformer center-taps",
    "Heater Power Supply Type",
    "Show Schematic Voltages",
    "Show Schematic Part Values",
    "Oscilloscope: Mode AC Display",
    "Oscilloscope: Mode DC Display",
    "Oscilloscope: Grid Voltage Trace Display",
    "Oscilloscope: Plate Voltage Trace Display",
    "Oscilloscope: Wave Form Display",
    "Oscilloscope: Volts per Division",
    "Oscilloscope: Frequency",
    "Oscilloscope: Create Bitmap File of Trace",
    "Graph Setup: End Current",
    "Graph Setup: End Voltage",
    "Graph Setup: Number of Lines",
    "Graph Setup: Voltage Steps",
    "Curve Display: Curve Types",
    "Curve Display: Maximum Current",
    "Curve Display: Maximum Plate Dissipation",
    "Curve Display: Maximum Plate Voltage",
    "Curve Display: Tube Current and Voltage Points",
    "Curve Display: Load Line",
    "Curve Display: Hide or Show Graph Setup",
    "Curve Display: Create Bitmap File of Curves",
};

constexpr std::array<std::string_view, 17> kTubeListTopics{
    "Tube Data",           "µ: Amplification Factor",  "Gm: Transconductance",      "rp: Plate Resistance",
    "Maximum Current",     "Maximum Voltage",          "Maximum Plate Dissipation", "Heater Voltage",
    "Heater Current",      "Plate to Grid Capcitance", "Accept Tube Button",        "Cancel Button",
    "Data Display Button", "Profile Display Button",   "Base Display Button",       "Tube List",
    "Outline Display"};

constexpr std::array<std::string_view, 9> kStorageTopics{"Previously Saved Circuit Values",
                                                         "Previously Saved Circuit Values List",
                                                         "New Circuit Name",
                                                         "Previously Saved Circuit Name",
                                                         "Circuit Name Edit Box",
                                                         "Circuit Description",
                                                         "Circuit Description Edit Box",
                                                         "Ok Button",
                                                         "Cancel Button"};

constexpr std::array<std::string_view, 14> kTransformerTopics{"Sort Transformer List",
                                                              "Transformer Name",
                                                              "Transformer List",
                                                              "Transformer Specifications",
                                                              "Impedance",
                                                              "Turns Ratio",
                                                              "Inductance",
                                                              "Efficiency",
                                                              "Wattage",
                                                              "Maximum Current",
                                                              "Primary DCR",
                                                              "Secondary DCR",
                                                              "Accept Transformer",
                                                              "Cancel"};

constexpr std::array<std::string_view, 13> kEvaluationTopics{"Tube Usage Data",
                                                             "Tube Usage: Idle Current",
                                                             "Tube Usage: Cathode to Plate Voltage",
                                                             "Tube Usage: Plate Dissipation",
                                                             "Tube Usage: % of Maximum Current",
                                                             "Tube Usage: % of Maximum Voltage",
                                                             "Tube Usage: % of Maximum Wattage",
                                                             "Errors",
                                                             "Error List",
                                                             "Error Descriptions",
                                                             "Error Remedies",
                                                             "Done Button",
                                                             "Make it so Button"};

} // namespace

std::string_view HelpPiece(int resource) {
    const auto* it = std::lower_bound(kPieces.begin(), kPieces.end(), resource,
                                      [](const HelpPieceRow& row, int r) { return row.Resource < r; });
    if (it == kPieces.end() || it->Resource != resource)
        return {};
    return it->Text;
}

std::span<const std::string_view> MainHelpTopicNames() {
    return kMainTopics;
}
std::span<const std::string_view> TubeListHelpTopicNames() {
    return kTubeListTopics;
}
std::span<const std::string_view> StorageHelpTopicNames() {
    return kStorageTopics;
}
std::span<const std::string_view> TransformerHelpTopicNames() {
    return kTransformerTopics;
}
std::span<const std::string_view> EvaluationHelpTopicNames() {
    return kEvaluationTopics;
}

int HelpListBase(int nameCount) {
    switch (nameCount) {
    case 9:
        return 1200;
    case 13:
        return 1800;
    case 14:
        return 1300;
    case 17:
        return 1000;
    default:
        return 0;
    }
}
