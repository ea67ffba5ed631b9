#pragma once
// Building blocks of the windows' layouts.
#include <QRect>
#include <QString>
#include <initializer_list>
#include <utility>

class QFrame;
class QLabel;
class QObject;
class QWidget;

// Gives each control its object name.
void SetObjectNames(std::initializer_list<std::pair<QObject*, const char*>> names);

// A label at its place; a Tag of 0 is left unset.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, QRect place, int tag = 0);
// A sunken panel frame at its place, with its hint ("short|long", none when empty) and Tag.
QFrame* MakeBevel(QWidget* parent, const char* name, QRect place, const QString& hint = {}, int tag = 0);

// Centres a window on the screen of its parent (its own screen without one).
void CentreOnScreen(QWidget* window);
