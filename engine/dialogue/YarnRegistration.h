#pragma once

class TypeRegistry;

// Registers what content names of the dialogue runtime: the program asset (YarnProgram), the
// runner and the line view with their fields, the scene events of the line view, the methods
// scene events may call, and the bases a game's own storage and views derive from. The line view's
// option buttons are UI buttons, so the UI module's types come with it.
void RegisterYarnTypes(TypeRegistry& registry);
