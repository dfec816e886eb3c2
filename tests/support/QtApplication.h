#pragma once
// The one QApplication of a test program, made by the first test that shows widgets or dialogs (the
// tests run offscreen); later calls return it. Widget tests call it in their SetUp.
#include <QApplication>

namespace kytest {

inline QApplication& qtApplication() {
  static int argc = 1;
  static char name[] = "kytest";
  static char* argv[] = {name, nullptr};
  static QApplication* app = qApp ? nullptr : new QApplication(argc, argv);
  return *static_cast<QApplication*>(qApp ? qApp : app);
}

}  // namespace kytest
