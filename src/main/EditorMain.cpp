#include "main/Application.h"

int main(int argc, char** argv) { return bq::RunBrisquill(argc, argv); }
