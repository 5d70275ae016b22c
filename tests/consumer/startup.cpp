// A program that calls nothing of kanvo: linked with one module, it must
// still hold that module's start-up, which the package tests look for.
int main() { return 0; }
