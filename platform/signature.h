#pragma once

#include <QByteArray>

namespace zepo {

/// Checks a detached Ed25519 signature (64 bytes) against a public key (32 bytes).
bool isSignedBy(const QByteArray& content, const QByteArray& signature, const QByteArray& publicKey);

} // namespace zepo
