#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Fwd.h"
#include "engine/dialogue/YarnProgram.h"

#include "game/variables/Variable.h"

namespace Yarn {

// A program as variables box it: the identity of its asset (none for no program). It sits in the
// program's namespace so that Variable<T> finds it by argument-dependent lookup.
inline Boxed BoxValue(const YarnProgram* program) {
    return program != nullptr ? Boxed(program->Id()) : Boxed();
}

}  // namespace Yarn

// The dialogue program to be played next (or none): a character or a bonus level writes it just
// before it loads the dialogue scene, and the dialogue scene plays it. Program assets live for the
// whole run, so the variable holds the asset itself.
class YarnProgramVariable : public Variable<Yarn::YarnProgram*> {
public:
    static void Describe(TypeBuilder<YarnProgramVariable>& type);
};
