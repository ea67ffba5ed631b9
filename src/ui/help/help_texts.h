#pragma once
// The Quick Help texts and topic lists.
//
// A topic g has up to three text pieces, numbered 10g, 10g + 1 and 10g + 2; the window joins
// them with nothing in between (the pieces carry their own blanks). Each window with topics has
// a list of topic names; a name's position is its topic number minus the window's base.
#include <array>
#include <span>
#include <string_view>

// The piece with this resource number; empty when there is none.
std::string_view HelpPiece(int resource);

// The topic names of each window, in topic order.
std::span<const std::string_view> MainHelpTopicNames();        // topics 0..99
std::span<const std::string_view> TubeListHelpTopicNames();    // topics 100..116
std::span<const std::string_view> StorageHelpTopicNames();     // topics 120..128
std::span<const std::string_view> TransformerHelpTopicNames(); // topics 130..143
std::span<const std::string_view> EvaluationHelpTopicNames();  // topics 180..192

// The resource number of the first piece of a list position, told by the list's length as the
// window's list picks it: 9 names 1200, 13 names 1800, 14 names 1300, 17 names 1000, more than
// 74 names 0. Other lengths have no base of their own and count from 0.
int HelpListBase(int nameCount);
