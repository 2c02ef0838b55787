// The render library; its classes arrive with the windowed game.
namespace eng {
int renderModuleLinked() { return 1; }
}
