#pragma once

#include "core/screen_hook.h"

#include <vector>

namespace zepo {

class Context;
class Settings;

/// A row of the shipped catalogue `nastaveni`: a node of the settings form's tree, and where its
/// value lies in the stored text "_Setting". Values are whole numbers; yes and no are 1 and 0.
struct Setting {
    QString key;
    QString parent; ///< "0_" at the top level
    QString text;
    QString image;
    QString promenna; ///< the member of `ProgramSettings`; empty for a heading
    QString typ;      ///< "L", "R" and "N" yes or no, "I" a number, "B" a colour theme
    QString ucto;     ///< the only bookkeeping mode that shows it; empty for both
    QString nadpis;
    QString popis;
    int zakladni = 0;
    int regpos = 0; ///< from 1
    int reglen = 0;

    bool isHeading() const { return promenna.isEmpty(); }
    int valueIn(const ProgramSettings& settings) const;
    void setIn(ProgramSettings& settings, int value) const;
};

/// In the order of `key`, which is the order of the tree.
const std::vector<Setting>& settingsCatalogue();

/// Loads the stored settings into `oschook`. One that is not stored takes its basic value.
void getset(Context& context);
void storeSettings(Settings& oreg, const ProgramSettings& settings);

} // namespace zepo
