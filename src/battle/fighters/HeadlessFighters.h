#pragma once

// Makes the fighters of a battle that nobody watches: the same templates as the view loads, on the rules' bodies,
// with no pool of fallen monsters. Tower defence's walkers on their paths belong to the view alone.
namespace HeadlessFighters
{
// Fills the slots of `FighterMaker`, in a program that links no view.
void Install();
} // namespace HeadlessFighters
