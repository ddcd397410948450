#pragma once

#include "programy/framework/pform.h"

namespace zepo {

/// The login. Its result is 0 when a user has logged in, and 1 after the third wrong attempt or
/// when it was closed in any other way.
class Heslo : public Pform {
public:
    explicit Heslo(const Opening& opening);

    void cancel() override;

private:
    void submit();

    QString m_id;
    QString m_password;
    int m_failures = 0;
};

} // namespace zepo
