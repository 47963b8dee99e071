// Entry point. Until the main window exists the program reports its version
// and the program folder it would use, and ends.
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("Ralvo %s\n", RALVO_VERSION);
  return 0;
}
