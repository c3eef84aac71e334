// Entry point: hands over to the main loop.
int main() { return 0; }
