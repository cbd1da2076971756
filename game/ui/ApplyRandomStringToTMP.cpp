/*
 * Draws one random string and writes it to every text that still exists, remembering its index for
 * the next draw.
 */
#include "game/ui/ApplyRandomStringToTMP.h"

#include "engine/core/Random.h"
#include "engine/data/TypeBuilder.h"
#include "engine/ui/Text.h"

void ApplyRandomStringToTMP::Describe(TypeBuilder<ApplyRandomStringToTMP>& type) {
    type.PACTUM_FIELD(_texts).PACTUM_FIELD(_strings).PACTUM_METHOD(ChangeText);
}

void ApplyRandomStringToTMP::ChangeText() {
    if (_strings.empty()) {
        return;
    }
    const int count = static_cast<int>(_strings.size());
    int index = Random::RangeInt(0, count);
    // With a single string a redraw could never differ, hence the count check. With three strings
    // and a previous index of 1, draws of 1 are thrown away.
    while (index == _previousIndex && count >= 2) {
        index = Random::RangeInt(0, count);
    }
    _previousIndex = index;
    for (const Handle<Text>& handle : _texts) {
        if (Text* text = handle.Get()) {
            text->SetText(_strings[static_cast<std::size_t>(index)]);
        }
    }
}
