/*
 * Compares the controller's units, parameters and values with the tables in ExpectedPlugin.
 * checkParameters covers the defaults, sessionChanges produces the changes for a session, and
 * checkSessionSettings verifies them after a restore. The last two read the same settings table,
 * so what is sent and what is expected can't drift apart. Values are normalised throughout and
 * compared with a tolerance.
 */
#include "ExpectedPlugin.h"
#include "ModuleChecks.h"
#include "Text.h"

#include <pluginterfaces/vst/ivstunits.h>

#include <cmath>
#include <iomanip>
#include <map>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
    // A normalised value that went through a plain float value and its text in the saved state.
    constexpr double normalisedTolerance = 1.0e-6;

    std::map<UnitID, std::string> unitNamesOf (IEditController& controller)
    {
        std::map<UnitID, std::string> names;
        FUnknownPtr<IUnitInfo> units (&controller);

        // Without unit support the map stays empty, and every group lookup in checkParameters then
        // fails in the log.
        if (! units)
            return names;

        for (int32 i = 0; i < units->getUnitCount(); ++i)
        {
            UnitInfo info {};

            if (units->getUnitInfo (i, info) == kResultOk)
                names[info.id] = toUtf8 (info.name);
        }

        return names;
    }

    std::string textOf (IEditController& controller, ParamID id, ParamValue normalisedValue)
    {
        // Zeroed so that it is a valid, empty text if the controller writes nothing.
        String128 text {};
        controller.getParamStringByValue (id, normalisedValue, text);
        return toUtf8 (text);
    }

    void reportParameter (std::ostream& report, IEditController& controller, int32 index, const ParameterInfo& info)
    {
        report << "parameter " << index << " id=" << info.id << " title=" << toUtf8 (info.title)
               << " shortTitle=" << toUtf8 (info.shortTitle) << " units=" << toUtf8 (info.units)
               << " steps=" << info.stepCount << " default=" << std::setprecision (17) << info.defaultNormalizedValue
               << " unit=" << info.unitId << " flags=" << info.flags
               << " defaultText=" << textOf (controller, info.id, info.defaultNormalizedValue) << '\n';
    }
}

// Needs an instance whose parameters haven't been changed, as it checks that each one still holds
// its default. The expected order is that of ExpectedPlugin::parameters, followed by the host
// bypass as the last entry.
void checkParameters (CheckLog& log, PluginInstance& instance, std::ostream& report)
{
    auto& controller = instance.getController();
    const auto& expected = ExpectedPlugin::parameters;
    const auto count = controller.getParameterCount();
    log.expectEqual (count, static_cast<int32> (expected.size() + 1), "number of parameters, the host bypass included");

    const auto unitNames = unitNamesOf (controller);

    for (const auto& group : ExpectedPlugin::groups)
    {
        // Units are found by the identifier derived from the group's name in the tables, not by
        // position, so their order doesn't matter.
        const auto unit = unitNames.find (static_cast<UnitID> (ExpectedPlugin::hostIdentifierOf (group.identifier)));
        log.expect (unit != unitNames.end() && unit->second == group.name, "unit of group " + group.identifier);
    }

    // The map is sorted by identifier, which makes these lines independent of the order in which
    // the controller lists its units.
    for (const auto& [id, name] : unitNames)
        report << "unit " << id << " name=" << name << '\n';

    for (int32 index = 0; index < count; ++index)
    {
        ParameterInfo info {};
        log.expect (controller.getParameterInfo (index, info) == kResultOk, "information of parameter " + std::to_string (index));
        reportParameter (report, controller, index, info);

        // The bypass, and any surplus parameter, is reported but has no entry in the table; going
        // on would read past its end.
        if (index >= static_cast<int32> (expected.size()))
            continue;

        const auto& parameter = expected[static_cast<size_t> (index)];
        const auto what = "parameter " + std::to_string (index) + " " + parameter.identifier + ": ";

        log.expectEqual (info.id, ExpectedPlugin::hostIdentifierOf (parameter.identifier), what + "host identifier");
        log.expectEqual (toUtf8 (info.title), parameter.title, what + "title");
        log.expectEqual (toUtf8 (info.units), parameter.units, what + "units");
        log.expectEqual (info.stepCount, parameter.stepCount, what + "steps");
        // The group's identifier goes through the same conversion as in the unit check above,
        // which ties each parameter to a unit checked there.
        log.expectEqual (info.unitId, static_cast<UnitID> (ExpectedPlugin::hostIdentifierOf (parameter.group)), what + "group");
        log.expect ((info.flags & ParameterInfo::kCanAutomate) != 0, what + "automatable");
        log.expect ((info.flags & ParameterInfo::kIsBypass) == 0, what + "no bypass");
        log.expectEqual (textOf (controller, info.id, info.defaultNormalizedValue), parameter.defaultText, what + "text of the default");
        log.expect (std::abs (controller.getParamNormalized (info.id) - info.defaultNormalizedValue) < normalisedTolerance,
                    what + "holds its default");
    }

    ParameterInfo bypass {};
    // With the bypass last, its index equals the number of expected parameters: after 10
    // parameters at 0 to 9 it would be 10.
    controller.getParameterInfo (static_cast<int32> (expected.size()), bypass);
    log.expectEqual (toUtf8 (bypass.title), ExpectedPlugin::bypassTitle, "host bypass: title");
    log.expectEqual (bypass.id, ExpectedPlugin::bypassHostIdentifier, "host bypass: host identifier");
    log.expectEqual (bypass.stepCount, 1, "host bypass: a switch");
    log.expect ((bypass.flags & ParameterInfo::kIsBypass) != 0, "host bypass: marked as the bypass");
    log.expectEqual (bypass.defaultNormalizedValue, 0.0, "host bypass: off by default");
}

std::vector<PluginInstance::ParameterChange> sessionChanges()
{
    std::vector<PluginInstance::ParameterChange> changes;

    for (const auto& setting : ExpectedPlugin::sessionSettings)
        changes.push_back ({ ExpectedPlugin::hostIdentifierOf (setting.identifier), setting.normalisedValue });

    return changes;
}

// Goes through all parameters, not just the changed ones, so a restore that disturbs an untouched
// parameter is noticed too.
void checkSessionSettings (CheckLog& log, PluginInstance& instance)
{
    auto& controller = instance.getController();

    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        ParameterInfo info {};
        controller.getParameterInfo (index, info);
        // The default applies unless the session's settings name this parameter.
        auto expected = info.defaultNormalizedValue;

        for (const auto& setting : ExpectedPlugin::sessionSettings)
            if (ExpectedPlugin::hostIdentifierOf (setting.identifier) == info.id)
                expected = setting.normalisedValue;

        const auto actual = controller.getParamNormalized (info.id);
        std::ostringstream what;
        what << "restored value of " << toUtf8 (info.title) << " (" << info.id << "): got " << actual << ", expected " << expected;
        log.expect (std::abs (actual - expected) < normalisedTolerance, what.str());
    }
}
