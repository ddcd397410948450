#pragma once

#include "programy/framework/record_editor.h"

namespace zepo {

/// The editor of a currency.
class MenyEdit : public RecordEditor {
public:
    static constexpr int topic = 192;

    explicit MenyEdit(const Opening& opening);

private:
    QWidget& symbolWithPlacement();
    std::vector<Items> differenceLines();

    bool check() override;
    void ulozit() override;
};

/// The editor of a rate. Mode "N" takes the currency's code, "E" the key of the rate.
class MenyKurz : public Editace {
public:
    explicit MenyKurz(const Opening& opening);

    /// "EUR20260131".
    static QString keyOf(const Record& rate);

private:
    void load();
    bool check();
    void ulozit() override;

    Record m_rate;
};

} // namespace zepo
