# End-to-end tests of the menu area: kelvo_add_e2e(<name> <script>)
