// A program of the battle's rules alone: that it links is the check.
int main()
{
    return 0;
}
