// Links nothing of its own: the build links the whole of one folder's library
// against the folders to its left only, and fails if it calls a folder to its right.
int main() {
  return 0;
}
