#pragma once

#include "programy/framework/record_editor.h"

namespace zepo {

/// The editor of an account.
class OsnovaEditace : public RecordEditor {
public:
    static constexpr int topic = 168;

    explicit OsnovaEditace(const Opening& opening);

    /// What `druh` and `cinnost` may hold.
    static const Choices& kinds();
    static Choices activities();

private:
    QWidget& generalPage();

    bool check() override;
    bool confirmNewNumber();
    void write(Record& account) override;

    bool m_nonProfit;
};

} // namespace zepo
