/*
 * Offers a function that returns 1 and changes no state.
 */
namespace kit {
int kitModuleLinked() { return 1; }
}
