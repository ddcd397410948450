#pragma once

#include "programy/framework/record_editor.h"

namespace zepo {

/// The editor of a number series. Its third argument is the module letter of a new one.
class DruhDokladuEditace : public RecordEditor {
public:
    static constexpr auto caption = "Číselné řady - druhy dokladů";
    static constexpr int topic = 111;

    explicit DruhDokladuEditace(const Opening& opening);

private:
    std::vector<Items> seriesLines();
    std::vector<Items> bankLines();
    bool isBank() const;

    bool check() override;
    bool checkCode();
    bool checkAccount();
    bool checkBank();
    void write(Record& series) override;
};

} // namespace zepo
