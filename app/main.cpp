#include <cstdio>
int main() { std::puts("torvask"); return 0; }
