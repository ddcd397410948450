#pragma once

#include "programy/framework/pform.h"

namespace zepo {

/// The choice of the accounting year and of its closing period.
class Obdobi : public Pform {
public:
    explicit Obdobi(const Opening& opening);

    /// Esc applies what is shown, like OK.
    void cancel() override;

private:
    void apply();

    int m_year;
    bool m_closingPeriod;
};

} // namespace zepo
