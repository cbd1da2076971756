#pragma once

#include "engine/core/Boxed.h"

// The untyped face of a reference field (Reference<T,V>): a serializable value inside the
// component that declares it, not an asset.
class ReferenceBase {
public:
    ReferenceBase() = default;
    ReferenceBase(const ReferenceBase&) = default;
    ReferenceBase& operator=(const ReferenceBase&) = default;
    virtual ~ReferenceBase() = default;

    virtual Boxed GetValueAsObject() = 0;
};

// Run-time state of a reference (its handlers, what it hooked) that a copy does not take over:
// a component copied by Instantiate starts with fresh references that observe nothing yet.
// Assigning a reference replaces its serialized fields only and keeps its own run-time state; it
// is meant for setting a reference up (the data loader, tests) before anything observes it.
template <class X>
class NotCopied {
public:
    NotCopied() = default;
    NotCopied(const NotCopied&) {}
    NotCopied& operator=(const NotCopied&) { return *this; }

    X value{};
};
